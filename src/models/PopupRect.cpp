/*
 * Places a pop-up by wrapping its text twice, once for the space right of the entry and once for
 * the owner's full width, and comparing line counts. ComputeRect calls MeasureWrapped for each
 * width, which in turn sizes the lines from WrapPopupText. A failed wrap passes up as an empty
 * result, and when both fail the owner's rectangle is returned.
 */
#include "models/PopupRect.h"

#include <algorithm>

namespace vg {

namespace {

// A measure that fails counts as this many lines, so any measure that succeeds beats it.
constexpr int kFailedLines = 1000;

bool IsBreakAfter(char16_t c) {
    return c == u' ' || c == u'-';
}

}  // namespace

// The returned lines are views into `text`, whose characters must outlive them.
std::optional<std::vector<std::u16string_view>> WrapPopupText(std::u16string_view text, int width,
                                                              const FontMetricsSource& font) {
    std::vector<std::u16string_view> lines;
    auto trimmed = [](std::u16string_view line) {
        while (!line.empty() && line.back() == u' ') line.remove_suffix(1);
        return line;
    };
    std::size_t paragraphStart = 0;
    while (true) {
        const std::size_t feed = text.find(u'\n', paragraphStart);
        const std::u16string_view paragraph =
            text.substr(paragraphStart, feed == text.npos ? text.npos : feed - paragraphStart);
        std::size_t start = 0;
        // The body runs once even for an empty paragraph, so two line feeds in a row give an empty
        // line.
        do {
            // Add words while the line, without the space it would break at, still fits.
            std::size_t end = start;
            while (end < paragraph.size()) {
                std::size_t next = end;
                while (next < paragraph.size() && !IsBreakAfter(paragraph[next])) ++next;
                // The break character goes with the word before it, which keeps a hyphen at the
                // line's end.
                if (next < paragraph.size()) ++next;
                if (font.TextWidth(trimmed(paragraph.substr(start, next - start))) > width) break;
                end = next;
            }
            // Not even one word fitted, and going on would loop forever.
            if (end == start && start < paragraph.size()) return std::nullopt;
            lines.push_back(trimmed(paragraph.substr(start, end - start)));
            start = end;
            while (start < paragraph.size() && paragraph[start] == u' ') ++start;
        } while (start < paragraph.size());
        if (feed == text.npos) return lines;
        paragraphStart = feed + 1;
    }
}

std::optional<WrappedSize> MeasureWrapped(std::u16string_view text, int width,
                                          const FontMetricsSource& font) {
    const auto lines = WrapPopupText(text, width, font);
    if (!lines) return std::nullopt;
    WrappedSize size{static_cast<int>(lines->size()), font.LineHeight(), 0};
    for (std::u16string_view line : *lines)
        size.widest = std::max(size.widest, font.TextWidth(line));
    return size;
}

PixelRect PopupGeometry::ComputeRect(const PixelRect& owner, const PixelRect& anchor,
                                     std::u16string_view text,
                                     const FontMetricsSource& font) const {
    const int full = owner.right - owner.left - 2 * horizontalMargin;
    const int besideAnchor = full - anchor.left;
    const std::optional<WrappedSize> beside = MeasureWrapped(text, besideAnchor, font);
    const std::optional<WrappedSize> across = MeasureWrapped(text, full, font);
    if (!beside && !across) return owner;
    const int besideLines = beside ? beside->lines : kFailedLines;
    const int acrossLines = across ? across->lines : kFailedLines;

    const int lineHeight = this->lineHeight != 0
                               ? this->lineHeight
                               : (beside ? beside->lineHeight : font.LineHeight());
    // The vertical margin is added to each line, not once per box.
    const int rowHeight = lineHeight + 2 * verticalMargin;
    PixelRect box;
    int lines = 0;
    // Equal counts favour the place beside the entry. With an owner 240 wide, margins of 2 and a
    // widest line of 180, the other place runs from 240 - 4 - 180 = 56 to 240.
    if (acrossLines < besideLines) {
        box.right = owner.right - owner.left;
        box.left = box.right - 2 * horizontalMargin - across->widest;
        lines = acrossLines;
    } else {
        const int widest = beside->widest;
        box.left = anchor.left;
        box.right = anchor.left + 2 * horizontalMargin + widest;
        if (widest > besideAnchor) {
            box.right = owner.right - owner.left;
            box.left = box.right - 2 * horizontalMargin - widest;
        }
        lines = besideLines;
    }
    const int height = lines * rowHeight;
    box.top = anchor.top;
    if (anchor.top + height > owner.bottom) box.top = owner.bottom - height;
    box.bottom = box.top + height;
    // A box pushed back inside keeps its size: its far edge moves with it.
    if (box.left < 0) {
        box.right -= box.left;
        box.left = 0;
    }
    // A box taller than the space above the owner's bottom has a negative top by now: -20 to 100
    // becomes 0 to 120, past that bottom.
    if (box.top < 0) {
        box.bottom -= box.top;
        box.top = 0;
    }
    return box;
}

}  // namespace vg
