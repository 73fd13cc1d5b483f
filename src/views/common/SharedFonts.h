#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>

namespace vg {

// The fonts, brush and pen all views share, all of the face "PPC_Font2", sizes in pixels.
// Views never replace them; only SetContentHeight re-creates the content and link fonts.
class SharedFonts {
  public:
    // Fonts of the nominal pixel sizes; Create fits them to the font file once it is added.
    SharedFonts();

    // Sizes each font so that its line (ascent + descent) is as tall as its nominal height.
    void Create();

    // 14, 16 or 18 pixels for the small, medium and large font-size settings.
    void SetContentHeight(int pixels);

    QFont contentFont;
    QFont smallFont;
    QFont titleFont;
    QFont normalFont;
    QFont linkFont;
    QBrush whiteBrush;
    QPen gridPen;
};

// Pixel height of the content and link fonts for a font-size setting (-1, 0, 1).
int ContentFontHeight(int fontSize);

// A font of the face "PPC_Font2" whose line (ascent + descent) is `cellHeight` pixels tall,
// as the handheld sized its fonts, rather than whose letters are.
QFont MakeCellFont(int cellHeight, bool bold = false, bool underline = false);

}  // namespace vg
