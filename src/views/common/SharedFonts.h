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

    // The face is in place (the private font added): each font is sized so that its line
    // (ascent + descent) is as tall as its nominal height. The sizing waits for the first font
    // asked for, so a start that draws no text with them sets up no font.
    void Create();

    // 14, 16 or 18 pixels for the small, medium and large font-size settings.
    void SetContentHeight(int pixels);

    const QFont& ContentFont() const { return Sized().content_; }
    const QFont& SmallFont() const { return Sized().small_; }
    const QFont& TitleFont() const { return Sized().title_; }
    const QFont& NormalFont() const { return Sized().normal_; }
    const QFont& LinkFont() const { return Sized().link_; }

    QBrush whiteBrush;
    QPen gridPen;

  private:
    const SharedFonts& Sized() const;

    bool created_ = false;
    mutable bool sized_ = false;
    int contentHeight_ = 16;
    mutable QFont content_;
    mutable QFont small_;
    mutable QFont title_;
    mutable QFont normal_;
    mutable QFont link_;
};

// Pixel height of the content and link fonts for a font-size setting (-1, 0, 1).
int ContentFontHeight(int fontSize);

// A font of the face "PPC_Font2" whose line (ascent + descent) is `cellHeight` pixels tall,
// as the handheld sized its fonts, rather than whose letters are.
QFont MakeCellFont(int cellHeight, bool bold = false, bool underline = false);

}  // namespace vg
