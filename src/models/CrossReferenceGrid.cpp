#include "models/CrossReferenceGrid.h"

#include <algorithm>

namespace vg {

namespace {
// A width at which the text does not fit counts as this many lines.
constexpr int kFailedLines = 1000;
// Room beside the buttons' strip and the horizontal bar below the grid.
constexpr int kBelowGrid = 51;
// The footnote box's frame: its caption strip and margins around the text.
constexpr int kFootnoteExtraWidth = 30;
constexpr int kFootnoteExtraHeight = 40;
constexpr int kLargestBoxWidth = 240;
constexpr int kLargestBoxHeight = 268;
}  // namespace

int GridHeaderWidth(int viewWidth, int widestLabel) {
    using grid::kHeaderWidth;
    const int widest = std::max(
        kHeaderWidth, std::min(viewWidth / 3, kHeaderWidth + viewWidth - grid::kLaidOutWidth));
    return std::clamp(widestLabel + grid::kHeaderPadding, kHeaderWidth, widest);
}

int GridColumnWidthLimit(int viewWidth) {
    using grid::kMaxColumnWidth;
    return std::max(kMaxColumnWidth,
                    std::min(viewWidth / 6, kMaxColumnWidth + viewWidth - grid::kLaidOutWidth));
}

int GridTableLines(int clientHeight) {
    // The division drops a partly visible line: a height of 267 leaves 216 pixels and gives 12
    // lines, and so does 284.
    return (clientHeight - kBelowGrid) / grid::kLineHeight;
}

// Steps back stop at 0 and steps forward at `max`: a line back from position 5 gives 0, not -5.
int ScrollHorizontal(ScrollCode code, int position, int thumb, int max) {
    switch (code) {
        case ScrollCode::LineBack:
            return std::max(position - grid::kHorizontalLine, 0);
        case ScrollCode::LineForward:
            return std::min(position + grid::kHorizontalLine, max);
        case ScrollCode::PageBack:
            return std::max(position - grid::kHorizontalPage, 0);
        case ScrollCode::PageForward:
            return std::min(position + grid::kHorizontalPage, max);
        case ScrollCode::Thumb:
            return std::min(thumb, max);
        case ScrollCode::Other:
            break;
    }
    return position;
}

int ScrollVertical(ScrollCode code, int position, int thumb, int max) {
    switch (code) {
        case ScrollCode::LineBack:
        case ScrollCode::PageBack:
            return std::max(position - grid::kLineHeight, 0);
        case ScrollCode::LineForward:
        case ScrollCode::PageForward:
            return std::min(position + grid::kLineHeight, max);
        case ScrollCode::Thumb:
            return std::min(thumb, max);
        case ScrollCode::Other:
            break;
    }
    return position;
}

int ScrollClamped(int position, int delta, int max) {
    // std::clamp needs its upper bound not below its lower one, so a negative `max`, from content
    // smaller than the view, counts as 0.
    return std::clamp(position + delta, 0, std::max(max, 0));
}

std::optional<WrappedSize> MeasureGridText(std::u16string_view text, int width,
                                           const FontMetricsSource& font) {
    const std::size_t n = text.size();
    std::size_t lineStart = 0;
    std::size_t wordStart = 0;
    int finishedLines = 0;
    int widest = 0;
    bool lineFeed = false;
    while (true) {
        std::size_t i = wordStart;
        while (i < n && text[i] != u' ' && text[i] != u'-' && text[i] != u'\n') ++i;
        if (i < n && text[i] == u'\n') lineFeed = true;
        int measured = font.TextWidth(text.substr(lineStart, (i < n ? i + 1 : n) - lineStart));
        if (measured > width) {
            if (wordStart == lineStart + 1 || (wordStart == 0 && lineStart == 0))
                return std::nullopt;
            lineStart = wordStart - 1;
            ++finishedLines;
            continue;
        }
        if (lineFeed) {
            measured = font.TextWidth(text.substr(lineStart, i - lineStart));
            ++finishedLines;
            lineFeed = false;
            lineStart = i + 1;
        }
        widest = std::max(widest, measured);
        if (i + 1 > n) break;
        wordStart = i + 1;
    }
    return WrappedSize{finishedLines + 1, font.LineHeight(), widest};
}

PixelRect TipRect(const PixelRect& anchor, std::u16string_view text, const PixelRect& client,
                  int tableLines, const FontMetricsSource& font) {
    const int right = client.Width() - grid::kScrollBarSize;
    const int besideWidth = right - anchor.left;
    const std::optional<WrappedSize> beside = MeasureGridText(text, besideWidth, font);
    const std::optional<WrappedSize> across = MeasureGridText(text, right, font);
    if (!beside && !across) return client;

    const int besideLines = beside ? beside->lines : kFailedLines;
    const int acrossLines = across ? across->lines : kFailedLines;
    const int rowHeight = grid::kTipLineHeight + 2 * grid::kTipVerticalMargin;
    const int padding = 2 * grid::kTipMargin;
    PixelRect box;
    int lines = 0;
    if (besideLines == acrossLines) {
        const int width = beside->widest + padding;
        if (besideWidth < width) {
            box.right = right;
            box.left = right - width;
        } else {
            box.left = anchor.left;
            box.right = anchor.left + width;
        }
        lines = besideLines;
    } else {
        box.right = right;
        box.left = right - across->widest - padding;
        lines = acrossLines;
    }
    const int height = lines * rowHeight;
    const int gridBottom = tableLines * grid::kLineHeight + grid::kStripTop;
    box.top = gridBottom - anchor.top < height ? gridBottom - height : anchor.top;
    box.bottom = box.top + height;
    if (box.left < 0) {
        box.right -= box.left;
        box.left = 0;
    }
    if (box.top < 0) {
        box.bottom -= box.top;
        box.top = 0;
    }
    // The doubled lower edge of the box needs the extra pixel.
    box.bottom += 1;
    return box;
}

BoxSize FootnoteBoxSize(std::u16string_view text, const FontMetricsSource& font) {
    const std::optional<WrappedSize> wrapped =
        MeasureGridText(text, grid::kFootnoteWrapWidth, font);
    if (!wrapped) return {kLargestBoxWidth, kLargestBoxHeight};
    return {wrapped->widest + kFootnoteExtraWidth,
            grid::kLineHeight * wrapped->lines + kFootnoteExtraHeight};
}

}  // namespace vg
