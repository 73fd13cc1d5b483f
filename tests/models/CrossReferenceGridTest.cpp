#include <gtest/gtest.h>

#include <string>

#include "models/CrossReferenceGrid.h"

namespace vg {
namespace {

// Every character 6 pixels wide, lines 16 pixels high.
class FixedWidthFont : public FontMetricsSource {
  public:
    int TextWidth(std::u16string_view text) const override {
        // The size counts UTF-16 units, so a text of 5 letters is 30 pixels wide.
        return 6 * static_cast<int>(text.size());
    }
    int LineHeight() const override { return 16; }
};

TEST(CrossReferenceGrid, TableLinesFitTheViewAboveTheButtons) {
    EXPECT_EQ(GridTableLines(268), 12);  // the view above the menu bar
    EXPECT_EQ(GridTableLines(188), 7);   // with the input panel open
    // These two heights pin the threshold: one more pixel of view brings the thirteenth line.
    EXPECT_EQ(GridTableLines(284), 12);
    EXPECT_EQ(GridTableLines(285), 13);
}

// The row headers' column and the columns' widest text: the handheld's at its width, growing
// with a wider view up to a third and a sixth of it.
TEST(CrossReferenceGrid, HeadersAndColumnsWidenWithTheView) {
    const struct {
        int viewWidth;
        int widestLabel;
        int headerWidth;
        int columnLimit;
    } cases[] = {
        {240, 200, 68, 62},  {241, 200, 69, 62},    {241, 10, 68, 62},     {480, 200, 160, 80},
        {480, 100, 106, 80}, {1024, 200, 206, 170}, {1024, 400, 341, 170}, {1920, 900, 640, 320},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridHeaderWidth(c.viewWidth, c.widestLabel), c.headerWidth) << c.viewWidth;
        EXPECT_EQ(GridColumnWidthLimit(c.viewWidth), c.columnLimit) << c.viewWidth;
    }
}

struct ScrollCase {
    ScrollCode code;
    int position;
    int thumb;
    int horizontal;  // expected, with max 100
    int vertical;    // expected, with max 100
};

TEST(CrossReferenceGrid, ScrollStepsStopAtBothEnds) {
    // A horizontal line step is 10 and a page 25, while vertically both are 18. From 20, a page
    // back therefore stops at 0 horizontally but reaches 20 - 18 = 2 vertically.
    const ScrollCase cases[] = {
        {ScrollCode::LineBack, 50, 0, 40, 32},
        {ScrollCode::LineBack, 5, 0, 0, 0},
        {ScrollCode::LineForward, 50, 0, 60, 68},
        {ScrollCode::LineForward, 95, 0, 100, 100},
        {ScrollCode::PageBack, 50, 0, 25, 32},
        {ScrollCode::PageBack, 20, 0, 0, 2},
        // A page down moves one line, like a line down.
        {ScrollCode::PageForward, 50, 0, 75, 68},
        {ScrollCode::PageForward, 90, 0, 100, 100},
        {ScrollCode::Thumb, 50, 77, 77, 77},
        {ScrollCode::Thumb, 50, 130, 100, 100},
        {ScrollCode::Other, 50, 0, 50, 50},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        SCOPED_TRACE(c.position);
        EXPECT_EQ(ScrollHorizontal(c.code, c.position, c.thumb, 100), c.horizontal);
        EXPECT_EQ(ScrollVertical(c.code, c.position, c.thumb, 100), c.vertical);
    }
}

struct TipCase {
    const char* what;
    PixelRect anchor;
    std::u16string text;
    PixelRect expected;
};

TEST(CrossReferenceGrid, LongerMovesStopAtBothEnds) {
    // The sum is held between 0 and max: 300 + 198 = 498 stops at 342, and a negative max counts
    // as 0.
    const struct {
        int position, delta, max, expected;
    } cases[] = {
        {36, 54, 342, 90}, {36, -54, 342, 0}, {300, 198, 342, 342}, {0, 10, -5, 0}, {7, -7, 20, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollClamped(c.position, c.delta, c.max), c.expected)
            << c.position << " + " << c.delta << " up to " << c.max;
}

TEST(CrossReferenceGrid, TipGoesBesideItsAnchorOrAgainstTheRightEdge) {
    const FixedWidthFont font;
    const PixelRect client{0, 0, 240, 268};
    // The expected boxes are 6 pixels wider than the text: Staph takes 5 * 6 + 6 = 36, so 80 to
    // 116. Streptococcus takes 13 * 6 + 6 = 84 and must end at 240 - 13 = 227, so it starts at
    // 143.
    const TipCase cases[] = {
        {"fits beside the anchor: at its left edge and top, 18 pixels a line, one more below",
         {80, 51, 148, 69},
         u"Staph",
         {80, 51, 116, 70}},
        {"near the right edge: moved left to end 13 pixels before the view's edge",
         {180, 51, 248, 69},
         u"Streptococcus",
         {143, 51, 227, 70}},
        {"fewer lines across the grid: against the right edge",
         {150, 51, 218, 69},
         u"aaaa bbbb cccc dddd eeee",
         {77, 51, 227, 70}},
        {"below the grid: moved up to end at its bottom",
         {80, 225, 148, 243},
         u"Staph",
         {80, 213, 116, 232}},
        {"a word too wide for either width: the whole client rectangle",
         {80, 51, 148, 69},
         std::u16string(60, u'x'),
         client},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TipRect(c.anchor, c.text, client, 12, font), c.expected);
    }
}

// Lines break after spaces and hyphens and at line feeds; a line is measured with the character
// it breaks at, and a wrapped line starts again at that character.
TEST(CrossReferenceGrid, TheGridsWrapMeasure) {
    const FixedWidthFont font;  // 6 pixels a character
    struct Case {
        const char16_t* text;
        int width;
        std::optional<int> lines;
        int widest;
    };
    const Case cases[] = {
        {u"", 60, 1, 0},
        {u"abc", 60, 1, 18},
        {u"aaaa bbbb", 60, 1, 54},
        {u"aaaa bbbb", 36, 2, 30},                 // "aaaa " then " bbbb"
        {u"aaaa-bbbb", 36, 2, 30},                 // "aaaa-" then "-bbbb"
        {u"aa\nbbbbb", 60, 2, 30},                 // the line feed ends a line, unmeasured
        {u"aaaa bbbb cc", 36, 3, 36},              // "aaaa ", " bbbb ", " cc"
        {u"aaaaaaaaaaa", 60, std::nullopt, 0},     // one word wider than the limit
        {u"aa bbbbbbbbbbb", 60, std::nullopt, 0},  // a later word wider than the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        const std::optional<WrappedSize> measured = MeasureGridText(c.text, c.width, font);
        ASSERT_EQ(measured.has_value(), c.lines.has_value());
        if (!measured) continue;
        EXPECT_EQ(measured->lines, *c.lines);
        EXPECT_EQ(measured->widest, c.widest);
    }
}

TEST(CrossReferenceGrid, FootnoteBoxFitsTheTextWrappedAt210Pixels) {
    const FixedWidthFont font;
    const BoxSize oneLine = FootnoteBoxSize(u"Note one", font);
    EXPECT_EQ(oneLine.width, 48 + 30);
    EXPECT_EQ(oneLine.height, 18 + 40);
    // 59 characters of 6 pixels wrap at 210 pixels into two lines; the first is measured with
    // the space it breaks at.
    const BoxSize twoLines =
        FootnoteBoxSize(std::u16string(34, u'a') + u" " + std::u16string(24, u'b'), font);
    EXPECT_EQ(twoLines.width, 35 * 6 + 30);
    EXPECT_EQ(twoLines.height, 2 * 18 + 40);
    const BoxSize tooWide = FootnoteBoxSize(std::u16string(40, u'w'), font);
    EXPECT_EQ(tooWide.width, 240);
    EXPECT_EQ(tooWide.height, 268);
}

}  // namespace
}  // namespace vg
