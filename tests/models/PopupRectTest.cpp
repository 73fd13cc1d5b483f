/*
 * Checks where a text popup is placed over its owner and how its text is broken into lines.
 * ComputeRect tries the room beside the anchor first, then the owner's full width, and takes the
 * whole owner when a word fits neither. A fixed-width font makes each width a multiple of 6, so
 * the expected boxes can be worked out by hand. Rectangles are given as left, top, right, bottom.
 */
#include <gtest/gtest.h>

#include <string>

#include "models/PopupRect.h"

namespace vg {
namespace {

// Every character 6 pixels wide, lines 19 pixels high.
class FixedWidthFont : public FontMetricsSource {
  public:
    int TextWidth(std::u16string_view text) const override {
        return 6 * static_cast<int>(text.size());
    }
    int LineHeight() const override { return 19; }
};

struct PopupCase {
    const char* what;
    PixelRect owner;
    PixelRect anchor;
    std::u16string text;
    int lineHeight;
    PixelRect expected;
};

// With the settings 3 and 1, a box is 3 pixels wider on each side than its longest line, and each
// line is 2 pixels taller than the line height. "Cefazolin" is 9 * 6 + 6 = 60 wide and 16 + 2 = 18
// high, so it runs from 40 to 100 and from 20 to 38. Against the right edge, 24 characters need
// 150 pixels and start at 90. A line height of 0 takes the font's 19 and gives 21.
TEST(PopupRect, ComputeRectPlacesTheBoxByTheRules) {
    const PixelRect screen{0, 0, 240, 300};
    const PopupCase cases[] = {
        {"fits beside the anchor: opens at its left edge and top",
         screen,
         {40, 20, 120, 36},
         u"Cefazolin",
         16,
         {40, 20, 100, 38}},
        {"fewer lines over the full width: against the right edge",
         screen,
         {150, 20, 230, 36},
         u"aaaa bbbb cccc dddd eeee",
         16,
         {90, 20, 240, 38}},
        {"a word too wide beside the anchor: against the right edge",
         screen,
         {150, 20, 230, 36},
         u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
         16,
         {12, 20, 240, 56}},
        {"running past the bottom: moved up to end there",
         {0, 0, 240, 100},
         {40, 90, 120, 106},
         u"Cefazolin",
         16,
         {40, 82, 100, 100}},
        {"a word wider than the full width: the whole owner",
         screen,
         {40, 20, 120, 36},
         std::u16string(50, u'x'),
         16,
         screen},
        {"taller than the owner: kept at the top, its full height",
         {0, 0, 240, 30},
         {40, 5, 120, 21},
         u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb "
         u"ccccccccccccccccccccccccccccccccccccc",
         16,
         {12, 0, 240, 54}},
        {"line height 0: the font's",
         screen,
         {40, 20, 120, 36},
         u"Cefazolin",
         0,
         {40, 20, 100, 41}},
    };
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PopupGeometry geometry{3, 1, c.lineHeight};
        EXPECT_EQ(geometry.ComputeRect(c.owner, c.anchor, c.text, FixedWidthFont()), c.expected);
    }
}

TEST(PopupRect, UsualSettingsGiveEighteenPixelsALine) {
    const PopupGeometry geometry{3, 1, 16};
    // Two lines beside an anchor at 0: "first line" wraps only at the line feed.
    const PixelRect box = geometry.ComputeRect({0, 0, 240, 300}, {0, 10, 100, 26},
                                               u"first line\nsecond", FixedWidthFont());
    // Two lines of 16 + 2 pixels make 36, so the extra 2 are added for each line and not once for
    // the box.
    EXPECT_EQ(box.Height(), 36);
}

TEST(PopupRect, WrapBreaksAfterSpacesAndHyphensAndAtLineFeeds) {
    const FixedWidthFont font;
    struct WrapCase {
        std::u16string text;
        int width;
        std::vector<std::u16string> lines;
    };
    // Width 60 holds ten characters, so "anti-" keeps its hyphen and stands alone, while the space
    // at a break is dropped. A blank line between two line feeds survives, and empty text still
    // gives one empty line.
    const WrapCase cases[] = {
        {u"anti-infective agent", 60, {u"anti-", u"infective", u"agent"}},
        {u"one two three", 48, {u"one two", u"three"}},
        {u"one\n\ntwo", 600, {u"one", u"", u"two"}},
        {u"", 60, {u""}},
    };
    for (const WrapCase& c : cases) {
        const auto lines = WrapPopupText(c.text, c.width, font);
        ASSERT_TRUE(lines);
        EXPECT_EQ(std::vector<std::u16string>(lines->begin(), lines->end()), c.lines);
    }
    // Thirteen characters take 78 pixels and offer no place to break, so there is no result rather
    // than a split word.
    EXPECT_FALSE(WrapPopupText(u"antimicrobial", 60, font));
}

}  // namespace
}  // namespace vg
