#include "views/common/SharedFonts.h"

#include <QFontMetrics>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <optional>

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

// Sizes cell fonts: the largest size whose line fits the cell, shrinking a pixel at a time.
// Measuring a size through a QFont sets up a font engine for it, each at the cost of a search
// of the font configuration, and the first also the chain of fallback faces a drawn font
// needs. Here each weight's face is taken once, alone, as a raw font, and re-sized for every
// size tried, which measures the same for a small part of that.
class CellFontSizer {
  public:
    QFont Make(int cellHeight, bool bold, bool underline) {
        std::optional<QRawFont>& face = faces_[bold ? 1 : 0];
        // At the size the search usually ends at (the handheld's face is about an eighth
        // taller in its line than in its letters).
        if (!face) face = FaceAlone(std::max(kSmallestPixels, cellHeight * 7 / 8), bold);
        const auto fits = [&](int pixels) {
            face->setPixelSize(pixels);
            // A face that cannot be re-sized (no font file at all) is measured the slow way.
            if (!face->isValid())
                return QFontMetrics(PlainFont(pixels, bold)).height() <= cellHeight;
            return LineHeight(*face) <= cellHeight;
        };
        int pixels = cellHeight;
        while (pixels > kSmallestPixels && !fits(pixels)) --pixels;
        return PlainFont(pixels, bold, underline);
    }

  private:
    static QRawFont FaceAlone(int pixels, bool bold) {
        QFont font = PlainFont(pixels, bold);
        font.setStyleStrategy(QFont::NoFontMerging);
        return QRawFont::fromFont(font);
    }

    std::optional<QRawFont> faces_[2];  // regular and bold, each taken when first needed
};

void SizeContentFonts(CellFontSizer& sizer, int pixels, QFont& content, QFont& link) {
    content = sizer.Make(pixels, false, false);
    link = sizer.Make(pixels, false, true);
}
}  // namespace

QFont MakeCellFont(int cellHeight, bool bold, bool underline) {
    return CellFontSizer().Make(cellHeight, bold, underline);
}

int ContentFontHeight(int fontSize) {
    if (fontSize == -1) return 14;
    if (fontSize == 1) return 18;
    return 16;
}

SharedFonts::SharedFonts()
    : whiteBrush(QColor(0xFF, 0xFF, 0xFF)),
      gridPen(QColor(0x78, 0x78, 0x78), 1),
      content_(PlainFont(16)),
      small_(PlainFont(15)),
      title_(PlainFont(15, true)),
      normal_(PlainFont(16)),
      link_(PlainFont(16, false, true)) {}

void SharedFonts::Create() {
    created_ = true;
    sized_ = false;
}

const SharedFonts& SharedFonts::Sized() const {
    if (created_ && !sized_) {
        sized_ = true;
        CellFontSizer sizer;
        SizeContentFonts(sizer, contentHeight_, content_, link_);
        small_ = sizer.Make(15, false, false);
        title_ = sizer.Make(15, true, false);
        normal_ = sizer.Make(16, false, false);
    }
    return *this;
}

void SharedFonts::SetContentHeight(int pixels) {
    contentHeight_ = pixels;
    // Fonts not sized yet take the height as they are.
    if (created_ && !sized_) return;
    CellFontSizer sizer;
    SizeContentFonts(sizer, pixels, content_, link_);
}

}  // namespace vg
