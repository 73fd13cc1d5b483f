/*
 * Runs the index and key commands in process against a handbook written to a temporary directory.
 * Run puts the content option before the command, compares the exit status and returns what went
 * to the output stream. The tests compare that text to the byte, tabs and line ends included.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/VgTool.h"
#include "support/Fixtures.h"
#include "support/ReaderHandbook.h"
#include "support/TempDir.h"

namespace vg {
namespace {

class ListCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override { test::WriteHandbook(test::ReaderHandbook(), dir_.Path()); }

    std::string Run(std::vector<std::string> args, int expectedStatus = 0) {
        std::ostringstream out, err;
        args.insert(args.begin(), {"--content", dir_.Path().string()});
        // EXPECT is needed here because the ASSERT macros work only in functions returning void.
        EXPECT_EQ(RunVgtool(args, out, err), expectedStatus) << err.str();
        return out.str();
    }

    test::TempDir dir_;
};

TEST_F(ListCommandsTest, IndexAnswersAsTheSearchBoxSelects) {
    struct Case {
        std::string typed;
        std::string answer;
    };
    const Case cases[] = {
        {"p", "0\tPenicillin G\tL040001#1\n"},
        {"STREP", "1\tStreptococci\tL0a0001\n"},
        {"q", "none\n"},
        {"", "none\n"},
        // The search box holds 30 characters: what is typed beyond them is not searched.
        {"Streptococci" + std::string(18, ' ') + "tail", "none\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run({"index", c.typed}), c.answer) << c.typed;
}

// A single lower-case letter finds IV, and no match is the answer "none" with status 0. An unknown
// table is a usage error, 64.
TEST_F(ListCommandsTest, KeyAnswersAsTheFindBoxSelects) {
    EXPECT_EQ(Run({"key", "i"}), "0\tIV\tintravenous\n");
    EXPECT_EQ(Run({"key", "iv", "Key_01"}), "0\tIV\tintravenous\n");
    EXPECT_EQ(Run({"key", "x"}), "none\n");
    Run({"key", "i", "NoSuchTable"}, 64);
}

}  // namespace
}  // namespace vg
