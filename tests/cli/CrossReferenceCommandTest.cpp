/*
 * Checks the text that the xref command prints for a cross-reference page: the grid of a group,
 * the path of a cell, footnotes, the key and the tree. A shared handbook is written before each
 * test and the helper puts its directory and the command name before the arguments. Cell texts
 * such as d2o0 name their own agent and organism, so a wrong row or column shows at once.
 */
#include <gtest/gtest.h>

#include "cli/VgtoolRun.h"
#include "support/CrossReferenceHandbook.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

class CrossReferenceCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { test::WriteHandbook(test::CrossReferenceHandbook(), dir_.Path()); }

    test::Outcome Xref(std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", dir_.Path().string(), "xref"});
        return test::Vgtool(args);
    }

    test::TempDir dir_;
};

TEST_F(CrossReferenceCommandTest, PrintsTheGridOfAGroupWithItsLinks) {
    // Group 3 in mode 2 keeps the organism columns 6 and 7, so the cells end in o6 and o7. A link
    // is printed in brackets right after the text it belongs to.
    const test::Outcome grid = Xref({"T4_01_06", "--group", "3", "--mode", "2"});
    EXPECT_EQ(grid.status, 0) << grid.err;
    EXPECT_EQ(grid.out,
              "Spectra: Test agents\n"
              "\tBact\tClost\n"
              "Pen G\td0o6\td0o7\n"
              "Amp\td1o6\td1o7\n"
              "Cefaz\td2o6\td2o7\n"
              "Linezolid\td3o6\td3o7\n"
              "Metro2[L070002]\td4o6\td4o7\n");
    // The page is named here by table number instead of table name. The newlines around the text
    // make it match a whole line.
    const test::Outcome links = Xref({"0", "--group", "2", "--mode", "2"});
    EXPECT_NE(links.out.find("\nAmp\t1[L070001], 2[L070002]\td1o4\td1o5\n"), std::string::npos)
        << links.out;
}

TEST_F(CrossReferenceCommandTest, PathFootnoteKeyAndTree) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out;
    };
    // Mode 1 swaps the sides: row 0, column 1 is then Staph against Amp, and its text is still
    // d1o0. Row 5 fails because the agents end at row 4. Status 1 means nothing was found, 3 that
    // the page is no grid, and 64 wrong options.
    const Case cases[] = {
        {{"0", "--path", "2", "0"}, 0, "Beta-lactams, Cefaz / Gram-positive, Staph\nd2o0\n"},
        {{"0", "--mode", "1", "--group", "1", "--path", "0", "1"},
         0,
         "Gram-positive, Staph / Beta-lactams, Penicillins, Amp\nd1o0\n"},
        {{"0", "--path", "5", "0"}, 1, ""},
        {{"0", "--footnote", "L070001"}, 0, "Note one\n"},
        {{"0", "--footnote", "L070003"}, 1, ""},
        {{"0", "--key"}, 0, "<B>Antibacterial key</B>\n"},
        {{"F_03", "--key"}, 0, "<B>General key</B>\n"},
        {{"F_01", "--tree"},
         0,
         "Flat: One level\nCompare All\tgrid 0 0\nAlpha\tgrid 0 1\nOne\tgrid 0 2\n"},
        {{"0", "--tree"},
         0,
         "Spectra: Test agents\n"
         "Compare All\tgrid 0 0\n"
         "Beta-lactams\topens\n"
         "  Penicillins\tgrid 1 1\n"
         "Others\tgrid 3 1\n"
         "  Misc\tgrid 4 1\n"
         "Gram-positive\tgrid 1 2\n"
         "Gram-negative\tgrid 2 2\n"
         "Anaerobes\tgrid 3 2\n"},
        // Not a grid, and wrong options.
        {{"CRTInfo"}, 3, ""},
        {{"0", "--mode", "3"}, 64, ""},
        {{"0", "--path", "1"}, 64, ""},
        {{"0", "--wide"}, 64, ""},
    };
    for (const Case& c : cases) {
        const test::Outcome outcome = Xref(c.args);
        SCOPED_TRACE(outcome.err);
        EXPECT_EQ(outcome.status, c.status) << c.args[1];
        EXPECT_EQ(outcome.out, c.out);
        // Standard error must have text exactly when the run fails.
        EXPECT_EQ(outcome.err.empty(), c.status == 0);
    }
}

}  // namespace
}  // namespace vg
