#pragma once

#include <string_view>
#include <vector>

namespace vg {

// What the height measure needs of a font: the width of a run of text and the line height.
class FontMetricsSource {
  public:
    virtual ~FontMetricsSource() = default;
    virtual int TextWidth(std::u16string_view text) const = 0;
    virtual int LineHeight() const = 0;
};

// The lines of the text word-wrapped to `width`, each without the space or line feed it broke
// at. Lines break at spaces before a word that no longer fits, and at line feeds. A word wider
// than the width on its own stays on its line (it overflows) and the next word wraps.
std::vector<std::u16string_view> WrapText(std::u16string_view text, int width,
                                          const FontMetricsSource& font);

// Pixel height of the text word-wrapped to `width`: one line height per line, plus 2.
int MeasureTextHeight(std::u16string_view text, int width, const FontMetricsSource& font);

}  // namespace vg
