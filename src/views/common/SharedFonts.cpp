#include "views/common/SharedFonts.h"

#include <QFontMetrics>
#include <QRawFont>
#include <algorithm>
#include <cmath>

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

constexpr int kSmallestPixels = 6;

// The line of a face at its size, rounded as QFontMetrics::height rounds it: ascent and
// descent each to whole pixels.
int LineHeight(const QRawFont& face) {
    return static_cast<int>(std::lround(face.ascent())) +
           static_cast<int>(std::lround(face.descent()));
}
}  // namespace

QFont MakeCellFont(int cellHeight, bool bold, bool underline) {
    QFont font = PlainFont(cellHeight, bold, underline);
    // The size is the largest whose line fits, shrinking a pixel at a time. Measuring a size
    // through a QFont sets up a font engine for it, at the cost of a search of the font
    // configuration each; the face taken once as a raw font and re-sized measures the same for
    // a small part of that. It is taken at the size the search usually ends at (the handheld's
    // face is about an eighth taller in its line than in its letters), whose engine the font
    // then uses anyway.
    QRawFont face =
        QRawFont::fromFont(PlainFont(std::max(kSmallestPixels, cellHeight * 7 / 8), bold));
    const auto fits = [&](int pixels) {
        face.setPixelSize(pixels);
        // A face that cannot be re-sized (no font file at all) is measured the slow way.
        if (!face.isValid()) return QFontMetrics(PlainFont(pixels, bold)).height() <= cellHeight;
        return LineHeight(face) <= cellHeight;
    };
    int pixels = cellHeight;
    while (pixels > kSmallestPixels && !fits(pixels)) --pixels;
    font.setPixelSize(pixels);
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
