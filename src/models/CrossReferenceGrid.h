#pragma once

#include <optional>
#include <string_view>

#include "models/PopupRect.h"
#include "text/TextHeight.h"

namespace vg {

// The pixel plan of the cross-reference grid, laid out for a 240-pixel-wide view: a header
// column of 68 pixels at the left, a header line of 18 pixels under the title, then lines of 18
// pixels, columns of at most 62 pixels of text with 6 pixels between texts.
namespace grid {
inline constexpr int kLaidOutWidth = 240;
inline constexpr int kLineHeight = 18;
inline constexpr int kHeaderWidth = 68;     // the row headers' column, its right edge included
inline constexpr int kHeaderPadding = 6;    // the row headers' column beside their texts
inline constexpr int kMaxColumnWidth = 62;  // text width of a column, and of a row header
inline constexpr int kColumnGap = 6;        // box edges and padding between two column texts
inline constexpr int kMinTextWidth = 15;    // a loaded cell counts at least this wide
inline constexpr int kStripTop = 15;        // view y of strip y 0
inline constexpr int kScrollBarSize = 13;
inline constexpr int kInitialLines = 12;    // table lines until the view is laid out
inline constexpr int kHorizontalLine = 10;  // scroll steps
inline constexpr int kHorizontalPage = 25;
inline constexpr int kTipMargin = 3;  // the tip popup's margins and line height
inline constexpr int kTipVerticalMargin = 1;
inline constexpr int kTipLineHeight = 16;
inline constexpr int kFootnoteWrapWidth = 210;
}  // namespace grid

// The row headers' column, its right edge included, for the widest row label: 68 pixels at the
// width the grid was laid out for; a wider view lets it grow with the width, up to a third of
// it, so that longer labels show whole.
int GridHeaderWidth(int viewWidth, int widestLabel);

// The widest a column's text may be: 62 pixels at the width the grid was laid out for; a wider
// view lets columns grow with it, up to a sixth of it, so that longer labels and cells show
// whole and at least four columns stand beside the row headers.
int GridColumnWidthLimit(int viewWidth);

// Table lines (the header line included) that fit a view of this client height above the
// buttons and the horizontal bar.
int GridTableLines(int clientHeight);

// What a scroll bar asks for.
enum class ScrollCode { LineBack, LineForward, PageBack, PageForward, Thumb, Other };

// The new horizontal position; `max` is content width - client width + 13.
int ScrollHorizontal(ScrollCode code, int position, int thumb, int max);
// The new vertical position: every step is one line; `max` is content height - 18 N.
int ScrollVertical(ScrollCode code, int position, int thumb, int max);

// A position moved by `delta` pixels, kept between 0 and `max`: the wheel's, the keys' and a
// drag's moves, which go further than one bar step.
int ScrollClamped(int position, int delta, int max);

// The grid's own wrap measure of its tips and footnotes: lines break after a space or a hyphen
// and at a line feed, and each line is measured with the break character it ends at; a line
// that has to wrap starts again at that character. Nothing when a word alone does not fit.
std::optional<WrappedSize> MeasureGridText(std::u16string_view text, int width,
                                           const FontMetricsSource& font);

// Where the tip popup with a header's or cell's text goes, beside its anchor when the text takes
// no more lines there than over the grid's width, else against the right edge, 13 pixels (the
// vertical bar) short of the view's; never below the grid nor above or left of the view.
// A text that fits at neither width takes the whole client rectangle.
PixelRect TipRect(const PixelRect& anchor, std::u16string_view text, const PixelRect& client,
                  int tableLines, const FontMetricsSource& font);

// The footnote box's size for the text wrapped at 210 pixels; a word too wide for that gives
// the largest box.
struct BoxSize {
    int width = 0;
    int height = 0;
};
BoxSize FootnoteBoxSize(std::u16string_view text, const FontMetricsSource& font);

}  // namespace vg
