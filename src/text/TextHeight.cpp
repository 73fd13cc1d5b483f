/*
 * Breaks text into lines and measures its height. LineStarts makes the one pass that decides the
 * breaks; WrapText cuts the text at those offsets and trims the break characters, while
 * MeasureTextHeight only counts them, so both agree on the number of lines.
 */
#include "text/TextHeight.h"

#include <cstdint>

namespace vg {

namespace {
// Where each line starts. A line broken for width starts with the space before its first
// word, which the measure counts as part of the line.
std::vector<std::size_t> LineStarts(std::u16string_view text, int width,
                                    const FontMetricsSource& font) {
    const std::size_t n = text.size();
    std::vector<std::size_t> starts{0};
    std::size_t position = 0;
    // Position n is still visited, so that the end of the text is measured too.
    while (position <= n) {
        const std::size_t lineStart = starts.back();
        std::size_t end = position;
        while (end < n && text[end] != u' ' && text[end] != u'\n') ++end;
        const bool lineFeed = end < n && text[end] == u'\n';
        // The word together with the character that ends it.
        const std::size_t last = end < n ? end : n - (n > 0 ? 1 : 0);
        const int measured =
            n == 0 ? 0 : font.TextWidth(text.substr(lineStart, last - lineStart + 1));
        // At one pixel per character and width 4, "ab cd" measures 5 at its second word, so a line
        // starts at offset 2, the space. The same word is then measured again as " cd". The last
        // condition fails for a word already at the front of its line, which otherwise would be
        // broken off forever.
        if (measured > width && position > 0 && lineStart < position - 1) {
            starts.push_back(position - 1);
            continue;
        }
        position = end + 1;
        // A line feed at the very end therefore adds an empty last line.
        if (lineFeed) starts.push_back(position);
    }
    return starts;
}
}  // namespace

std::vector<std::u16string_view> WrapText(std::u16string_view text, int width,
                                          const FontMetricsSource& font) {
    const std::vector<std::size_t> starts = LineStarts(text, width, font);
    std::vector<std::u16string_view> lines;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        std::u16string_view line = text.substr(starts[i], end - starts[i]);
        if (!line.empty() && line.back() == u'\n') line.remove_suffix(1);
        // A space after a line feed belongs to the text and stays; only the space of a width break
        // goes.
        if (i > 0 && !line.empty() && line.front() == u' ' && text[starts[i] - 1] != u'\n')
            line.remove_prefix(1);
        lines.push_back(line);
    }
    return lines;
}

int MeasureTextHeight(std::u16string_view text, int width, const FontMetricsSource& font) {
    const auto lines = static_cast<int>(LineStarts(text, width, font).size());
    // Three lines of 14 pixels give 44. The result is reduced to 16 bits.
    return static_cast<std::uint16_t>(lines * font.LineHeight() + 2);
}

}  // namespace vg
