#include <gtest/gtest.h>

#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "pages/CrClResultPage.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "text/LinkAddress.h"

namespace vg {
namespace {

// The table name is what a page is looked up by, while the title is what the link shows: T10d_01
// appears as "Usual Adult Doses".
PageModel Plain(const std::string& name, const std::string& title) {
    PageModel page{title, 2001, {}};
    page.tables.push_back(test::MakeTable(name, {kText}, {{test::Txt("text")}}));
    return page;
}

class CrClResultPageTest : public ::testing::Test {
  protected:
    void Open(bool withDosingPages) {
        HandbookModel handbook;
        handbook.pages.push_back(Plain("CrClCalculator", "Calculator"));
        // Each page brings one table, so the calculator has table field 1, T10d_01 field 2 and
        // T17a_01 field 3. The links expected below use these numbers.
        if (withDosingPages) {
            handbook.pages.push_back(Plain("T10d_01", "Usual Adult Doses"));
            handbook.pages.push_back(Plain("T17a_01", "Doses in Renal Impairment"));
        }
        test::WriteHandbook(handbook, dir_.Path());
        database_.OpenDatabase(dir_.Path());
        ASSERT_TRUE(database_.IsValid());
    }

    std::string Page(float clearance, float ideal, float actual) {
        CrClResultPage page(database_, view_);
        const auto records = CrClResult{clearance, ideal, actual}.ToRecords();
        // EXPECT and not ASSERT, because a gtest ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_EQ(page.LoadPlace({1, {records.begin(), records.end()}, std::nullopt}),
                  CrClResultPage::kTitle);
        return view_.html;
    }

    test::TempDir dir_;
    ContentDatabase database_;
    RecordedPage view_;
};

const std::string kStart = "<HTML><BODY LINK=#086BE7><B>Creatinine Clearance </B><BR><blockquote>";

TEST_F(CrClResultPageTest, NormalClearanceLinksToTheUsualDoses) {
    Open(true);
    EXPECT_EQ(Page(90.0f, 73, 70),
              kStart +
                  "Within normal limits: 90ml/min</blockquote><BR><BR><B>Ideal Body Weight "
                  "</B><BR><blockquote>73kg. Actual Weight: 70kg. </blockquote><BR><BR>"
                  "<B>Obesity Adjustment: </B><BR><blockquote>None required.</blockquote>"
                  "<BR><BR><A HREF='" +
                  MakeLinkAddress(2, 0) + "'>Usual Adult Doses</A></BODY></HTML>");
    EXPECT_EQ(view_.title, CrClResultPage::kTitle);
    EXPECT_FALSE(view_.hideTitle);
}

TEST_F(CrClResultPageTest, TheVerdictTakesTheExactValue) {
    Open(true);
    // 89.6 is shown as 90 yet called abnormal, while exactly 90 is normal in the test above, so
    // the limit is compared before rounding. 68.5 likewise shows as 69.
    EXPECT_EQ(Page(89.6f, 68.5f, 120),
              kStart +
                  "90ml/min. Abnormal level.</blockquote><BR><BR><B>Ideal Body Weight "
                  "</B><BR><blockquote>69kg. Actual Weight: 120kg. </blockquote><BR><BR>"
                  "<B>Obesity Adjustment: </B><BR><blockquote>Yes, adjusted appropiately "
                  "for CrCl estimation.</blockquote><BR><BR><A HREF='" +
                  MakeLinkAddress(3, 0) + "'>Doses in Renal Impairment</A></BODY></HTML>");
}

TEST_F(CrClResultPageTest, WithoutTheDosingPageThereIsNoLink) {
    Open(false);
    const std::string html = Page(120, 73, 70);
    EXPECT_EQ(html.find("<A "), std::string::npos);
    EXPECT_TRUE(html.ends_with("None required.</blockquote><BR><BR></BODY></HTML>"));
}

TEST_F(CrClResultPageTest, TheInputsBehindTheResultAddTheNoteAndTheCopiedLine) {
    Open(true);
    CrClResultPage page(database_, view_);
    const CrClResult result{40.375f, 57, 40};
    page.extrasOf = [&](const CrClResult& asked) {
        EXPECT_EQ(asked.ToRecords(), result.ToRecords());
        return CrClResultExtras{28.3333f, "CrCl 40 ml/min"};
    };
    const auto records = result.ToRecords();
    ASSERT_TRUE(page.LoadPlace({1, {records.begin(), records.end()}, std::nullopt}));
    EXPECT_NE(view_.html.find("<blockquote>None required.</blockquote><BR><BR><B>Note: </B><BR>"
                              "<blockquote>The actual weight is below the ideal body weight, so "
                              "this estimate may be high. With the actual weight: 28ml/min."
                              "</blockquote><BR><BR><A HREF="),
              std::string::npos)
        << view_.html;
    EXPECT_EQ(view_.copyText, "CrCl 40 ml/min");
    // Without them the page is as before and copies nothing of its own.
    page.Compose(result);
    EXPECT_EQ(view_.html.find("Note: "), std::string::npos);
    EXPECT_EQ(view_.copyText, "");
}

TEST_F(CrClResultPageTest, ShowsNothingWithoutAResultRecord) {
    Open(true);
    CrClResultPage page(database_, view_);
    // Read low half first, 0 and 0x7F80 form the float bits 0x7F800000, which is infinity. The six
    // records have the right count, so only the value can cause the refusal.
    const std::uint16_t notANumber[6] = {0, 0x7F80, 0, 0, 0, 0};
    // One record is too few and eight are too many for three floats of two records each.
    for (const PlaceRequest& place :
         {PlaceRequest{1, {0}, std::nullopt},
          PlaceRequest{1, {0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
          PlaceRequest{1, {std::begin(notANumber), std::end(notANumber)}, std::nullopt}})
        EXPECT_FALSE(page.LoadPlace(place));
    EXPECT_EQ(view_.loads, 0);
}

}  // namespace
}  // namespace vg
