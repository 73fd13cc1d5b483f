/*
 * Builds the shared fonts by pixel size, first unmeasured and then, in Create, shrunk until a line
 * fits its cell. Create replaces all five fonts, so it undoes an earlier SetContentHeight and has
 * to run before it.
 */
#include "views/common/SharedFonts.h"

#include <QFontMetrics>

#include "platform/PrivateFont.h"

namespace vg {

namespace {
// Until Create: the nominal sizes, without measuring anything.
QFont PlainFont(int pixels, bool bold = false, bool underline = false) {
    QFont font(QString::fromLatin1(PrivateFont::kFaceName));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}
}  // namespace

QFont MakeCellFont(int cellHeight, bool bold, bool underline) {
    // Starts at the cell height and goes down a pixel at a time while the line is too tall, so a
    // 16-pixel cell may end with a 14-pixel font. At 6 pixels it stops, even if the line is still
    // taller.
    int pixels = cellHeight;
    QFont font = PlainFont(pixels, bold, underline);
    while (pixels > 6 && QFontMetrics(font).height() > cellHeight) font.setPixelSize(--pixels);
    return font;
}

int ContentFontHeight(int fontSize) {
    if (fontSize == -1) return 14;
    if (fontSize == 1) return 18;
    return 16;
}

SharedFonts::SharedFonts()
    : contentFont(PlainFont(16)),
      smallFont(PlainFont(15)),
      titleFont(PlainFont(15, true)),
      normalFont(PlainFont(16)),
      linkFont(PlainFont(16, false, true)),
      whiteBrush(QColor(0xFF, 0xFF, 0xFF)),
      gridPen(QColor(0x78, 0x78, 0x78), 1) {}

void SharedFonts::Create() {
    contentFont = MakeCellFont(16);
    smallFont = MakeCellFont(15);
    titleFont = MakeCellFont(15, true);
    normalFont = MakeCellFont(16);
    linkFont = MakeCellFont(16, false, true);
}

void SharedFonts::SetContentHeight(int pixels) {
    contentFont = MakeCellFont(pixels);
    linkFont = MakeCellFont(pixels, false, true);
}

}  // namespace vg
