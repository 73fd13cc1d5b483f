#include <gtest/gtest.h>

#include "text/LinkAddress.h"
#include "text/StringResourceLoader.h"
#include "text/TextHeight.h"
#include "text/Utf8.h"

namespace vg {
namespace {

TEST(LinkAddress, Formats) {
    EXPECT_EQ(MakeLinkAddress(5, 300), "L05012c");
    EXPECT_EQ(MakeLinkAddress(5, 300, "2"), "L05012c#2");
    EXPECT_EQ(MakeLinkAddress(5, 300, ""), "L05012c");
    EXPECT_EQ(MakeLinkAddress(0, 0), "L000000");
    EXPECT_EQ(MakeLinkAddress(255, 65535), "Lffffff");
}

TEST(LinkAddress, ParsesAsTheNavigatorReadsIt) {
    struct Case {
        const char* link;
        bool valid;
        int field;
        int record;
        const char* anchor;  // nullptr: none
    };
    const Case cases[] = {
        {"L05012c", true, 5, 300, nullptr},
        {"L05012c#2", true, 5, 300, "2"},
        {"L05012c#", true, 5, 300, ""},  // "#" with nothing after it: an empty anchor
        {"L05012cX", true, 5, 300, nullptr},
        {"X7d0001", true, 0x7d, 1, nullptr},  // character 0 is not examined
        {"LFF00A0", true, 255, 160, nullptr},
        {"L0g0012", true, 0, 0x12, nullptr},  // each number stops at its first non-hex digit
        {"L05012", false, 0, 0, nullptr},
        {"", false, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        auto parsed = ParseLinkAddress(c.link);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.link;
        if (!parsed) continue;
        EXPECT_EQ(parsed->tableField, c.field) << c.link;
        EXPECT_EQ(parsed->record, c.record) << c.link;
        EXPECT_EQ(parsed->anchor.has_value(), c.anchor != nullptr) << c.link;
        if (c.anchor) {
            EXPECT_EQ(*parsed->anchor, c.anchor) << c.link;
        }
    }
}

TEST(Utf8, LengthAndDecode) {
    const std::string mixed =
        "\xC3\xA9\xE2\x82\xAC"
        "a";  // é, €, a
    EXPECT_EQ(Utf8Length(mixed), 3);
    EXPECT_EQ(Utf8Decode(mixed), u"\u00e9\u20aca");
    EXPECT_EQ(Utf8Decode("\xC3\xA9"), u"\u00e9");
    EXPECT_EQ(Utf8Decode(mixed, 2), u"\u00e9\u20ac");
    EXPECT_EQ(Utf8Decode(mixed, 0), u"");
    EXPECT_EQ(Utf8Decode(std::string("ab\0cd", 5)), u"ab");
    EXPECT_EQ(Utf8Length(std::string("ab\0cd", 5)), 2);
    EXPECT_EQ(Utf8Encode(Utf8Decode(mixed)), mixed);
}

TEST(Utf8, MalformedInputNeverReadsPastTheEnd) {
    // A stray continuation byte starts a two-byte character.
    EXPECT_EQ(Utf8Decode("\xA9"
                         "a"),
              std::u16string(1, char16_t(0x09 << 6 | 0x21)));
    // Lead bytes cut off by the end or by a NUL are dropped, and nothing after them is read.
    EXPECT_EQ(Utf8Decode("a\xE2\x82"), u"a");
    EXPECT_EQ(Utf8Length("a\xE2\x82"), 1);
    EXPECT_EQ(Utf8Decode(std::string("a\xC3\0z", 4)), u"a");
    EXPECT_EQ(Utf8Length(std::string("a\xC3\0z", 4)), 1);
}

// Every character 10 pixels wide, lines 16 pixels high.
class FixedMetrics : public FontMetricsSource {
  public:
    int TextWidth(std::u16string_view text) const override {
        return 10 * static_cast<int>(text.size());
    }
    int LineHeight() const override { return 16; }
};

// The lines drawn are the lines measured: a title strip opened to the measured height shows
// exactly its lines, without a blank band.
TEST(TextHeight, CountsWrapsAndLineFeedsAndDrawsTheSameLines) {
    FixedMetrics metrics;
    struct Case {
        std::u16string text;
        int width;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {u"Penicillins", 200, {u"Penicillins"}},
        {u"", 200, {u""}},
        {u"Penicillin G\nprocaine", 200, {u"Penicillin G", u"procaine"}},
        {u"Beta lactam antibiotics", 100, {u"Beta", u"lactam", u"antibiotics"}},
        // One word wider than the line stays on it.
        {u"Aminoglycosides", 50, {u"Aminoglycosides"}},
        {u"Aminoglycosides and more", 50, {u"Aminoglycosides", u"and", u"more"}},
        {u"a\n\nb", 200, {u"a", u"", u"b"}},
        {u"a\n b", 200, {u"a", u" b"}},  // a space after a line feed is the line's own
    };
    for (const Case& c : cases) {
        const std::string name(c.text.begin(), c.text.end());
        const int lines = static_cast<int>(c.lines.size());
        EXPECT_EQ(MeasureTextHeight(c.text, c.width, metrics), lines * 16 + 2) << name;
        const std::vector<std::u16string_view> wrapped = WrapText(c.text, c.width, metrics);
        EXPECT_EQ(std::vector<std::u16string>(wrapped.begin(), wrapped.end()), c.lines) << name;
    }
}

TEST(StringResourceLoader, LoadsByNumber) {
    StringResourceLoader loader;
    EXPECT_EQ(loader.LoadString(40014), u"Database files are missing or damaged.");
    EXPECT_EQ(loader.LoadString(1), u"Vantrel Guide 2006");
    EXPECT_EQ(loader.LoadString(99999), u"");
}

}  // namespace
}  // namespace vg
