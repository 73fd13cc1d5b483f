#include <gtest/gtest.h>

#include <sstream>

#include "cli/VgTool.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

class VgToolTest : public ::testing::Test {
  protected:
    void SetUp() override { test::WriteHandbook(test::DemoHandbook(), dir_.Path()); }

    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        args.insert(args.begin(), {"--content", dir_.Path().string()});
        return RunVgtool(args, out_, err_);
    }

    test::TempDir dir_;
    std::ostringstream out_, err_;
};

TEST_F(VgToolTest, AnswersEveryInspectionCommand) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    // Tables can be named or numbered, and table names ignore letter case, but page-dir does not:
    // "Credits" is found and "credits" is absent. For cell the row comes before the column; for
    // find-row the column comes before the value. An empty cell or a label that does not exist
    // prints an empty line.
    const Case cases[] = {
        {{"info"}, 0, "name: VantrelGuide Database by ZELMOR\ntables: 8\nstrings: 51\n"},
        {{"cell", "T1_02", "2", "2"}, 0, "Cefazolin\n"},
        {{"cell", "1", "2", "1"}, 0, "2\n"},
        {{"cell", "t1_02", "3", "3"}, 0, "\n"},  // no text
        {{"find-table", "key_01"}, 0, "2\n"},
        {{"find-table", "nothing"}, 0, "-1\n"},
        {{"find-row", "T1_02", "1", "2"}, 0, "2\n"},
        {{"find-row", "Key_01", "0", "TID"}, 0, "2\n"},
        {{"find-row", "T1_02", "1", "9"}, 0, "-1\n"},
        {{"label", "T1_02", "1"}, 0, "Class\n"},
        {{"label", "T1_02", "7"}, 0, "\n"},
        {{"page-dir", "Credits"}, 0, "3\n"},
        {{"page-dir", "NewNote"}, 0, "12\n"},
        {{"page-dir", "credits"}, 0, "absent\n"},
        {{"uid", "L020003"}, 0, "1103\n"},
        {{"uid", "L020009"}, 0, "none\n"},
        {{"link", "1103"}, 0, "L020003\n"},
        {{"link", "5"}, 0, "none\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.status) << c.args[0] << ": " << err_.str();
        EXPECT_EQ(out_.str(), c.out) << c.args[0];
    }
}

TEST_F(VgToolTest, TablesListsEveryTableWithItsColumnTypes) {
    ASSERT_EQ(Run({"tables"}), 0);
    std::istringstream lines(out_.str());
    std::string first, last, line;
    // The first line is kept apart, and the loop leaves the final one in last. Its number is 7
    // because the eight tables are counted from 0.
    std::getline(lines, first);
    while (std::getline(lines, line)) last = line;
    EXPECT_EQ(first, "0\tT1_01\t1\t1002\t1\t2\t2\tUInt16,Text");
    EXPECT_EQ(last, "7\tCatalog\t4\t0\t4\t4\t8\tUInt16,UInt16,UInt16,UInt16,UInt16,Text,Text");
}

TEST_F(VgToolTest, ReportsErrorsWithAStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // T1_02 has rows 0 to 3, so row 4 is the first one out of range. A lone "cell T1_02" lacks
    // arguments and gives 64, unlike arguments that are present but wrong.
    const Case cases[] = {
        {{"cell", "T1_02", "4", "0"}, 1},  // row out of range
        {{"cell", "T1_02", "-1", "0"}, 1},
        {{"cell", "T1_02", "0", "9"}, 1},  // no such column
        {{"cell", "Nope", "0", "0"}, 1},
        {{"cell", "T1_02", "x", "0"}, 1},
        {{"find-row", "T1_02", "0", "abc"}, 1},  // not a number for a UInt16 column
        {{"uid", "L02"}, 1},
        {{"link", "-4"}, 1},
        {{"cell", "T1_02"}, 64},
        {{"frobnicate"}, 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.status) << c.args[0];
        EXPECT_FALSE(err_.str().empty()) << c.args[0];
        // A failing command must print nothing to the output stream, so a caller never takes part
        // of an answer for a whole one.
        EXPECT_EQ(out_.str(), "") << c.args[0];
    }
}

TEST_F(VgToolTest, MissingOrForeignContentIsReported) {
    std::filesystem::remove(dir_ / "Data.pdb");
    EXPECT_EQ(Run({"info"}), 2);
    EXPECT_EQ(err_.str(), "Database files are missing or damaged.\n");

    // The handbook is written again with only its name changed, so the refusal now depends on the
    // name. The message is the same as for a missing file.
    HandbookModel foreign = test::DemoHandbook();
    foreign.name = "Some Other Database";
    test::WriteHandbook(foreign, dir_.Path());
    EXPECT_EQ(Run({"tables"}), 2);
    EXPECT_EQ(err_.str(), "Database files are missing or damaged.\n");
}

TEST_F(VgToolTest, HelpNamesEveryCommand) {
    // Help is asked for without a content directory, so it bypasses Run and uses its own streams.
    std::ostringstream out, err;
    EXPECT_EQ(RunVgtool({"--help"}, out, err), 0);
    // The two spaces before and the one after tie the match to an entry in the command list;
    // "link" inside a longer word or a sentence would not count.
    for (const char* command :
         {"info", "tables", "cell", "find-table", "find-row", "label", "page-dir", "uid", "link"})
        EXPECT_NE(out.str().find(std::string("  ") + command + " "), std::string::npos) << command;
}

}  // namespace
}  // namespace vg
