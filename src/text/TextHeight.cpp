#include "text/TextHeight.h"

#include <cstdint>

namespace vg {

int MeasureTextHeight(std::u16string_view text, int width, const FontMetricsSource& font) {
    const std::size_t n = text.size();
    std::size_t lineStart = 0, position = 0;
    int breaks = 0;
    while (position <= n) {
        std::size_t end = position;
        while (end < n && text[end] != u' ' && text[end] != u'\n') ++end;
        bool lineFeed = end < n && text[end] == u'\n';
        // The word together with the character that ends it.
        std::size_t last = end < n ? end : n - (n > 0 ? 1 : 0);
        int measured = n == 0 ? 0 : font.TextWidth(text.substr(lineStart, last - lineStart + 1));
        if (measured > width && position > 0 && lineStart < position - 1) {
            lineStart = position - 1;
            ++breaks;
            continue;
        }
        position = end + 1;
        if (lineFeed) {
            ++breaks;
            lineStart = position;
        }
    }
    return static_cast<std::uint16_t>((breaks + 1) * font.LineHeight() + 2);
}

}  // namespace vg
