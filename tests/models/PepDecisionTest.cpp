/*
 * Drives a decision tool that asks two questions, each through a small tree of links, and looks up
 * a recommendation from the pair of answers. A tap passes a link's number to Compose, and Page
 * then returns the whole page as HTML, which the tests compare as text. The page is laid out by
 * the role numbers of its tables, and a layout that does not fit leaves the title without a page.
 * Load has to come before the taps. ActiveQuestion gives the question being asked, or -1 when none
 * is.
 */
#include <gtest/gtest.h>

#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "models/PageRoles.h"
#include "models/PepDecision.h"
#include "support/Fixtures.h"
#include "support/PepHandbook.h"
#include "support/TempDir.h"

namespace vg {
namespace {

// The expected page is put together from fixed pieces: the head, the two question lines, the open
// question tree, the tail with its recommendation, and the end. The menu opened in the head is
// closed by the question lines.
const std::string kHead =
    "<HTML><HEAD></HEAD><BODY LINK=#086BE7><FONT FACE='PPC_Font2'><B>Please specify the "
    "following EC and HVI SC codes to see the Post-Exposure Prophylaxis (PEP) "
    "Recommendation</B><BR><BR><MENU>";
const std::string kOpenQuestions =
    "<LI><A HREF=\"2000000\">Exposure Code (EC)</A>:"
    "<LI><A HREF=\"2000001\">HIV Status Code (HIV SC)</A>:</MENU>";
const std::string kTail = "<B>PEP Recommendation:</B><BR><BR>";
const std::string kEnd = "</FONT></BODY></HTML>";

class PepDecisionTest : public ::testing::Test {
  protected:
    void SetUp() override { Open(test::PepHandbook()); }

    // Writes into the same directory and reopens the same database, so a test can change the
    // handbook while pep_ stays in place. The function returns void because ASSERT_TRUE needs
    // that, and a failure there leaves Open but not a test body that called it.
    void Open(const HandbookModel& handbook) {
        test::WriteHandbook(handbook, dir_.Path());
        database_.OpenDatabase(dir_.Path());
        ASSERT_TRUE(database_.IsValid());
    }
    // Taps the codes one after the other and returns the last page.
    std::string Tap(std::initializer_list<int> codes) {
        for (int code : codes) pep_.Compose(code);
        return pep_.Page();
    }

    test::TempDir dir_;
    ContentDatabase database_;
    // Members are initialised in the order of declaration, so database_ has to stand above pep_,
    // which is built from it.
    PepDecision pep_{database_};
};

TEST_F(PepDecisionTest, StartsWithBothQuestionsOpen) {
    pep_.Load(0);
    EXPECT_EQ(pep_.Title(), "HIV Post-Exposure Prophylaxis");
    EXPECT_EQ(pep_.Page(), kHead + kOpenQuestions + kTail + kEnd);
    EXPECT_EQ(pep_.ActiveQuestion(), -1);
    // From an inner table the tool still starts at the page's first table.
    pep_.Load(3);
    EXPECT_EQ(pep_.FirstTable(), 0);
    EXPECT_EQ(pep_.Page(), kHead + kOpenQuestions + kTail + kEnd);
}

TEST_F(PepDecisionTest, WalksAThreeDeepTreeToTheCurrentQuestion) {
    pep_.Load(0);
    // The first question opens its tree. 2000 and 2001 lead to a further question, while 1004004
    // answers at once. The "jump here" anchor marks the question that waits for an answer.
    EXPECT_EQ(Tap({2000000}), kHead + kOpenQuestions +
                                  "<A NAME=\"jump here\">What exposure?</A><BR><MENU>"
                                  "<LI><A HREF=\"2000\">Needle</A><LI><A HREF=\"2001\">Splash</A>"
                                  "<LI><A HREF=\"1004004\">Direct</A></MENU>" +
                                  kTail + kEnd);
    // The choice made turns bold and loses its link, its sibling stays tappable, and the anchor
    // moves down to the new question.
    EXPECT_EQ(Tap({2000}),
              kHead + kOpenQuestions +
                  "What exposure?<BR><MENU><LI><B>Needle</B><LI><A HREF=\"2001\">Splash</A>"
                  "<LI><A HREF=\"1004004\">Direct</A></MENU>"
                  "<A NAME=\"jump here\">How deep?</A><BR><MENU>"
                  "<LI><A HREF=\"1004000\">Shallow</A><LI><A HREF=\"1004001\">Deep</A></MENU>" +
                  kTail + kEnd);
    // Answered, the other question comes up.
    EXPECT_EQ(Tap({1004001}),
              kHead +
                  "<LI><A HREF=\"2000000\">Exposure Code (EC)</A>: <B>EC 2</B>"
                  "<LI><A HREF=\"2000001\">HIV Status Code (HIV SC)</A>:</MENU>"
                  "<A NAME=\"jump here\">Source status?</A><BR><MENU>"
                  "<LI><A HREF=\"1007000\">Positive</A><LI><A HREF=\"1007001\">Unknown</A></MENU>" +
                  kTail + kEnd);
    // With both questions answered the tree is gone, no question is active, and the recommendation
    // for the pair follows the tail.
    EXPECT_EQ(Tap({1007001}),
              kHead +
                  "<LI><A HREF=\"2000000\">Exposure Code (EC)</A>: <B>EC 2</B>"
                  "<LI><A HREF=\"2000001\">HIV Status Code (HIV SC)</A>: <B>HIV SC U</B></MENU>" +
                  kTail + "Rec 2-2" + kEnd);
    EXPECT_EQ(pep_.ActiveQuestion(), -1);
}

TEST_F(PepDecisionTest, AnswersLeadToTheirRecommendation) {
    struct Case {
        std::vector<int> taps;
        int active;
        // A plain pointer lets nullptr mean that nothing follows the tail but the closing tags.
        const char* recommendation;  // nullptr: none shown
    };
    // A final answer belongs to its own question: 1004000 and its neighbours answer the first,
    // 1007000 and 1007001 the second. That is why 1007000 changes nothing while the first question
    // is active. An answer without a code still counts as given, since the tool moves on to the
    // second question and ends at -1. In the last case the status is not tapped again, yet "Rec
    // 1-1" appears, so reopening the first question kept it.
    const Case cases[] = {
        // The status first: then the exposure is asked.
        {{2000001, 1007000}, 0, nullptr},
        {{2000001, 1007000, 2000000, 2000, 1004000}, -1, "Rec 1-1"},
        // A direct final answer, and a recommendation that links into the handbook.
        {{2000000, 1004004, 1007000}, -1, "See <A HREF='L0a0000'>Target</A>"},
        // An answer without a code gives no recommendation.
        {{2000000, 2001, 1004003, 1007000}, -1, nullptr},
        // A pair the table has no row for.
        {{2000000, 2000, 1004001, 1007000}, -1, nullptr},
        // Codes the state cannot take change nothing.
        {{2000, 1004000, 2000005, 5000}, -1, nullptr},
        {{2000000, 1007000, 5000, 2999, 3001, 1004999}, 0, nullptr},
        // Changing an answered question clears only its answer.
        {{2000000, 1004004, 1007000, 2000000, 2000, 1004000}, -1, "Rec 1-1"},
    };
    for (const Case& c : cases) {
        // The cases share one pep_, so each loads the page again before its taps.
        pep_.Load(0);
        for (int code : c.taps) pep_.Compose(code);
        SCOPED_TRACE(pep_.Page());
        EXPECT_EQ(pep_.ActiveQuestion(), c.active);
        const std::string page = pep_.Page();
        // Cuts off everything up to and including the tail, so a case compares the recommendation
        // alone and not the question text before it.
        const std::string after = page.substr(page.find(kTail) + kTail.size());
        EXPECT_EQ(after, std::string(c.recommendation ? c.recommendation : "") + kEnd);
    }
    // The arguments are the codes of the two answers, not table rows. Direct and Positive give {3,
    // 1}, Deep and Positive give {2, 1}, which has no row, and -1 matches none.
    EXPECT_EQ(pep_.Recommendation({3, 1}), "See <A HREF='L0a0000'>Target</A>");
    EXPECT_EQ(pep_.Recommendation({2, 1}), std::nullopt);
    EXPECT_EQ(pep_.Recommendation({-1, 1}), std::nullopt);
}

TEST_F(PepDecisionTest, NewEvaluationClearsEveryAnswer) {
    pep_.Load(0);
    Tap({2000000, 1004004, 1007000});
    pep_.NewEvaluation();
    EXPECT_EQ(pep_.Page(), kHead + kOpenQuestions + kTail + kEnd);
}

TEST_F(PepDecisionTest, APageNotLaidOutAsAToolShowsItsTitleOnly) {
    const auto withRoles = [](std::vector<int> roles) {
        HandbookModel handbook;
        PageModel page = test::PepPage();
        // Tables past the end of the given roles get 0, so a short list is padded instead of read
        // out of bounds.
        for (std::size_t t = 0; t < page.tables.size(); ++t)
            page.tables[t].role = t < roles.size() ? roles[t] : 0;
        handbook.pages.push_back(page);
        return handbook;
    };
    // A 1 starts a question and 99 marks the recommendations. The layout that works has 1 at
    // tables 0 and 5, so its questions span five and three tables: a first table and then an even
    // number of levels. With the 1 at table 4 they span four each, which leaves three levels.
    const std::vector<int> layouts[] = {
        {1, 0, 0, 0, 0, 1, 0, 0, 0},    // no recommendation table
        {0, 0, 0, 0, 0, 1, 0, 0, 99},   // the first table starts no question
        {1, 0, 0, 0, 0, 1, 0, 1, 99},   // three questions
        {1, 0, 0, 0, 1, 0, 0, 0, 99},   // an odd level count
        {1, 0, 0, 0, 0, 1, 99, 0, 99},  // the second question has no answers
    };
    for (const std::vector<int>& roles : layouts) {
        Open(withRoles(roles));
        pep_.Load(0);
        EXPECT_EQ(pep_.Title(), "HIV Post-Exposure Prophylaxis");
        EXPECT_EQ(pep_.Page(), "");
        // Taps and a new evaluation must be harmless on a page without a tool and must not bring
        // up a half-built one.
        pep_.Compose(2000000);
        pep_.NewEvaluation();
        EXPECT_EQ(pep_.Page(), "");
    }
}

TEST_F(PepDecisionTest, PageRolesStayWithinThePage) {
    // Table 4 lies in the middle of the first question, and the roles are still read from the
    // page's first table up to its 99.
    const std::optional<PageRoles> roles = PageRoles::Read(database_, 4);
    ASSERT_TRUE(roles);
    EXPECT_EQ(roles->firstTable, 0);
    EXPECT_EQ(roles->roles, (std::vector<int>{1, 0, 0, 0, 0, 1, 0, 0, 99}));
    // The plain page after it has no role-99 table of its own.
    EXPECT_FALSE(PageRoles::Read(database_, 9));
    EXPECT_FALSE(PageRoles::Read(database_, 500));
}

TEST_F(PepDecisionTest, TargetsAreCodesOnlyWhenDecimal) {
    EXPECT_EQ(PepDecision::CodeOf("2000001"), 2000001);
    EXPECT_EQ(PepDecision::CodeOf("L0a0000"), std::nullopt);
    EXPECT_EQ(PepDecision::CodeOf("12x"), std::nullopt);
    EXPECT_EQ(PepDecision::CodeOf(""), std::nullopt);
    // Eleven digits do not fit in a 32-bit int, so the text is refused and not wrapped to another
    // code.
    EXPECT_EQ(PepDecision::CodeOf("99999999999"), std::nullopt);
}

}  // namespace
}  // namespace vg
