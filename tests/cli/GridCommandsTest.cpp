#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "cli/VgtoolRun.h"
#include "support/CrossReferenceHandbook.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

class GridCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override { test::WriteHandbook(test::CrossReferenceHandbook(), dir_.Path()); }

    test::Outcome Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", dir_.Path().string()});
        return test::Vgtool(args);
    }

    test::TempDir dir_;
};

// The blocks a run printed, one per load, each starting at its title line.
std::vector<std::string> Blocks(const std::string& out) {
    std::vector<std::string> blocks;
    for (std::size_t at = out.find("title\t"); at != std::string::npos;) {
        // The newline before the word ties the match to the start of a line. It belongs to the
        // block being closed, hence the length next + 1 - at; for the last block the rest of the
        // text is taken.
        const std::size_t next = out.find("\ntitle\t", at);
        blocks.push_back(out.substr(at, next == std::string::npos ? next : next + 1 - at));
        at = next == std::string::npos ? next : next + 1;
    }
    return blocks;
}

TEST_F(GridCommandsTest, PrintsEveryPartOfAGridOfOneLevelASide) {
    // Field 0B is 11, which means table 10, the cells table of this page. The layout line gives
    // the page's first table, the row tables, the column tables, the cells table and the key
    // table; a range line gives the first index and the count.
    const test::Outcome grid = Run({"grid", "L0B0000", "0"});
    EXPECT_EQ(grid.status, 0) << grid.err;
    EXPECT_EQ(grid.out,
              "title\tFlat: One level\n"
              "layout\t8\t8-8\t9-9\t10\t7\n"
              "request\t0\t0\t0\n"
              "range\trows\t0\t2\n"
              "range\tcolumns\t0\t1\n"
              "row\t0\t0\t0\tAlpha\t-\n"
              "row\t1\t0\t0\t\t-\n"
              "column\t0\t0\t0\tOne\t-\n"
              "cell\t0\t0\ta1\t-\n"
              "path\t0\t0\t, Alpha / , One\\na1\n"
              "cell\t1\t0\tb1\t-\n"
              "path\t1\t0\t,  / , One\\nb1\n"
              "key\t<B>General key</B>\n");
}

TEST_F(GridCommandsTest, GridLinesOfEachRequest) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> lines;  // each found whole in the output, in this order
        std::vector<std::string> absent;
    };
    // The link's record is the group and the second argument is the mode. L060003 with mode 2
    // therefore becomes the request 3, 2, 0, and its range says that two columns start at column
    // 6. A link such as 5-5>L070002 covers the characters 5 to 5 of its text, here the 2 of
    // Metro2.
    const Case cases[] = {
        // Compare All from the page's first table: six columns of cells are loaded.
        {{"L010000", "0"},
         {"layout\t0\t0-2\t3-4\t5\t13\n", "range\tcolumns\t0\t8\n",
          "row\t4\t0\t4\tMetro2\t5-5>L070002\n", "column\t7\t1\t3\tClost\t-\n",
          "cell\t0\t6\tunloaded\n", "cell\t1\t3\t1, 2\t0-0>L070001 3-3>L070002\n",
          "footnote\tL070002\tNote two\nfootnote\tL070001\tNote one\n",
          "key\t<B>Antibacterial key</B>\n"},
         {"path\t0\t6\t"}},
        {{"L010000", "0", "--all"},
         {"cell\t0\t6\td0o6\t-\npath\t0\t6\tBeta-lactams, Penicillins, Pen G / Anaerobes, "
          "Bact\\nd0o6\n"},
         {"unloaded"}},
        // The last group runs to the end of the leaf; an unnamed group is left out of paths.
        {{"L060003", "2"},
         {"request\t3\t2\t0\n", "range\tcolumns\t6\t2\n", "column\t0\t1\t3\tBact\t-\n",
          "path\t4\t1\tOthers, Misc, Metro2 / Anaerobes, Clost\\nd4o7\n"},
         {}},
        // Transposed: stored as a group request; the organisms are the rows.
        {{"L060001", "1"},
         {"layout\t0\t3-4\t0-2\t5\t13\n", "request\t1\t2\t1\n", "range\trows\t0\t8\n",
          "range\tcolumns\t0\t2\n",
          "path\t0\t1\tGram-positive, Staph / Beta-lactams, Penicillins, Amp\\nd1o0\n"},
         {}},
        // A mode the tree never asks for shows the whole grid; a group no leaf row has, none.
        {{"L060001", "7"}, {"request\t1\t0\t0\n", "range\tcolumns\t0\t8\n"}, {}},
        {{"L060009", "2"}, {"range\tcolumns\t0\t0\n", "key\t"}, {"cell\t"}},
        {{"L060000", "2"}, {"range\tcolumns\t0\t0\n"}, {"cell\t"}},
        // A page without its cells table: its title over an empty grid.
        {{"L0C0000", "0"},
         {"title\tBroken: No cells\n", "layout\t11\t-\t-\t-\t7\n", "range\trows\t0\t0\n"},
         {"row\t"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"grid"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::Outcome outcome = Run(args);
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            const std::size_t found = outcome.out.find(line, at);
            EXPECT_NE(found, std::string::npos) << line << "\nin:\n" << outcome.out;
            // Moving past the match enforces the order of the lines. When a line is missing the
            // position stays, so the lines after it are still looked for.
            if (found != std::string::npos) at = found + line.size();
        }
        for (const std::string& text : c.absent)
            EXPECT_EQ(outcome.out.find(text), std::string::npos) << text;
    }
}

TEST_F(GridCommandsTest, CompareAndTheKeepRuleAcrossLoads) {
    const test::Outcome run = Run({"grid", "L060002", "2", "--compare", "1,4", "2", "--then", "2",
                                   "2", "--then", "2", "1", "--then", "2", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> blocks = Blocks(run.out);
    ASSERT_EQ(blocks.size(), 4u) << run.out;
    const std::string compared = "visible\trows\t1,4\nvisible\tcolumns\t2\n";
    EXPECT_TRUE(blocks[0].ends_with(compared)) << blocks[0];
    // The same group grid again is kept as it was left.
    EXPECT_TRUE(blocks[1].ends_with(compared)) << blocks[1];
    // The transposed grid of that group, and the plain one after it, are read anew.
    EXPECT_NE(blocks[2].find("request\t2\t2\t1\n"), std::string::npos);
    EXPECT_EQ(blocks[2].find("visible\t"), std::string::npos);
    EXPECT_NE(blocks[3].find("request\t2\t2\t0\n"), std::string::npos);
    EXPECT_EQ(blocks[3].find("visible\t"), std::string::npos);

    // A highlighted row without a column keeps that row with every column.
    const test::Outcome rowOnly = Run({"grid", "L060002", "2", "--compare", "0", "-"});
    EXPECT_EQ(rowOnly.status, 0) << rowOnly.err;
    EXPECT_TRUE(rowOnly.out.ends_with("visible\trows\t0\nvisible\tcolumns\t0,1,2\n"))
        << rowOnly.out;
    // Nothing highlighted: nothing to compare.
    const test::Outcome refused = Run({"grid", "L060002", "2", "--compare", "-", "-"});
    EXPECT_EQ(refused.status, 0) << refused.err;
    EXPECT_TRUE(refused.out.ends_with("key\t<B>Antibacterial key</B>\ncompare\tnone\n"))
        << refused.out;
}

TEST_F(GridCommandsTest, TreeItemsWithTheirRequests) {
    // Field 02 is table 1 and record 4 is Misc, so that item is marked as selected. The second
    // number of an item packs table * 131072 + record * 2 + flag: for Misc, 131072 + 8 + 0 =
    // 131080. Beta-lactams has flag 1, merely opens its sub-groups and so has no request after it.
    const test::Outcome tree = Run({"grid-tree", "L020004"});
    EXPECT_EQ(tree.status, 0) << tree.err;
    EXPECT_EQ(tree.out,
              "title\tSpectra: Test agents\n"
              "0\t0\t0\t0\t0\tCompare All\t-\t6\t0\t0\tSpectra: Compare All\n"
              "0\t3\t0\t1\t1\tBeta-lactams\t-\n"
              "1\t131074\t1\t1\t0\tPenicillins\t-\t6\t1\t1\tSpectra: Penicillins\n"
              "0\t4\t0\t2\t0\tOthers\t-\t6\t3\t1\tSpectra: Others\n"
              "1\t131080\t1\t4\t0\tMisc\tselected\t6\t4\t1\tSpectra: Misc\n"
              "0\t393218\t3\t1\t0\tGram-positive\t-\t6\t1\t2\tSpectra: Gram-positive\n"
              "0\t393220\t3\t2\t0\tGram-negative\t-\t6\t2\t2\tSpectra: Gram-negative\n"
              "0\t393222\t3\t3\t0\tAnaerobes\t-\t6\t3\t2\tSpectra: Anaerobes\n");

    // One level a side has no groups; a page without its cells table offers an empty grid.
    EXPECT_EQ(Run({"grid-tree", "L0A0001"}).out,
              "title\tFlat: One level\n"
              "0\t1048576\t8\t0\t0\tCompare All\t-\t11\t0\t0\tFlat: Compare All\n");
    // Without a cells table the request falls back on the page's first table: table 11 gives field
    // 12.
    EXPECT_EQ(Run({"grid-tree", "L0C0000"}).out,
              "title\tBroken: No cells\n"
              "0\t1441792\t11\t0\t0\tCompare All\t-\t12\t0\t0\tBroken: Compare All\n");
}

TEST_F(GridCommandsTest, RefusesOtherPagesAndWrongArguments) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 3 is a page that is no grid, 64 an argument that cannot be read, and 1 a readable row
    // or column outside the grid. A mode of 70000 does not fit in 16 bits, and the grid has the
    // rows 0 to 4 and the columns 0 to 7.
    const Case cases[] = {
        {{"grid", "L080000", "0"}, 3},  // the general key's page
        {{"grid", "L000000", "0"}, 3},
        {{"grid-tree", "L080000"}, 3},
        {{"grid", "L06", "0"}, 64},
        {{"grid-tree", "table5"}, 64},
        {{"grid", "L060000", "x"}, 64},
        {{"grid", "L060000", "70000"}, 64},
        {{"grid", "L060000", "0", "--wide"}, 64},
        {{"grid", "L060000", "0", "--compare", "0"}, 64},
        {{"grid", "L060000", "0", "--compare", "0,a", "1"}, 64},
        {{"grid", "L060000", "0", "--then", "1"}, 64},
        {{"grid", "L060000", "0", "--compare", "9", "0"}, 1},
        {{"grid", "L060000", "0", "--compare", "0", "8"}, 1},
        {{"grid-tree", "L060000", "L060000"}, 64},
    };
    for (const Case& c : cases) {
        const test::Outcome outcome = Run(c.args);
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + outcome.err);
        EXPECT_EQ(outcome.status, c.status);
        // Even a comparison that fails against the grid must leave no partial grid on standard
        // output.
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(outcome.err.empty());
    }
}

// ---- The sample handbook: the structure of every grid its tree asks for ----

using Fields = std::vector<std::string>;

// Splits output into lines and lines into tab-separated fields. Empty fields are kept, so "a",
// tab, tab, "b" gives three, and a line has at least one field, which makes at(0) valid. A last
// line without a newline is accepted too.
std::vector<Fields> Lines(const std::string& out) {
    std::vector<Fields> lines;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        Fields fields;
        const std::string line = out.substr(start, end - start);
        for (std::size_t at = 0;;) {
            const std::size_t tab = line.find('\t', at);
            fields.push_back(line.substr(at, tab == std::string::npos ? tab : tab - at));
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        lines.push_back(fields);
        start = end == std::string::npos ? out.size() : end + 1;
    }
    return lines;
}

std::string Link(int tableField, int record) {
    // Exactly enough for the L, two digits, four digits and the closing zero. The masks hold the
    // numbers to those widths; Link(6, 3) gives L060003.
    char link[8];
    std::snprintf(link, sizeof link, "L%02x%04x", tableField & 0xFF, record & 0xFFFF);
    return link;
}

class SampleGridTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Packed once for the whole suite, since the tests only read it. It is a pointer so that
        // the directory can be given up in TearDownTestSuite and not at program exit.
        packed_ = new test::TempDir;
        const test::Outcome pack =
            test::Vgtool({"pack", VG_SOURCE_DIR "/content/sample", packed_->Path().string()});
        ASSERT_EQ(pack.status, 0) << pack.err;
    }
    static void TearDownTestSuite() {
        delete packed_;
        packed_ = nullptr;
    }
    static test::Outcome Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", packed_->Path().string()});
        return test::Vgtool(args);
    }
    // The table number is asked of the program, so the tests go on working when pages are added
    // before this one. The conversion stops at the newline after the number.
    static int FirstTable() { return std::stoi(Run({"find-table", "T4_01_01"}).out); }

    // The grid a request gives, checked line by line against what it says of itself.
    static void CheckGrid(const std::string& link, int mode, bool all) {
        SCOPED_TRACE(link + " " + std::to_string(mode));
        std::vector<std::string> args{"grid", link, std::to_string(mode)};
        if (all) args.push_back("--all");
        const test::Outcome grid = Run(args);
        ASSERT_EQ(grid.status, 0) << grid.err;
        std::map<std::string, std::vector<Fields>> byKind;
        // Lines are grouped by their first field and keep their printed order within a group,
        // which the row, cell and path checks depend on.
        for (const Fields& line : Lines(grid.out)) byKind[line.at(0)].push_back(line);

        // Looking up a kind that was not printed gives an empty list, so this fails with a count
        // of 0.
        ASSERT_EQ(byKind["request"].size(), 1u);
        const int group = std::stoi(byKind["request"][0].at(1));
        const int rows = std::stoi(byKind["range"].at(0).at(3));
        const int columns = std::stoi(byKind["range"].at(1).at(3));
        EXPECT_GT(rows, 0);
        EXPECT_GT(columns, 0);
        ASSERT_EQ(byKind["row"].size(), static_cast<std::size_t>(rows));
        ASSERT_EQ(byKind["column"].size(), static_cast<std::size_t>(columns));
        // Cells that are not loaded are printed as well, so the number is the full product of rows
        // and columns.
        ASSERT_EQ(byKind["cell"].size(), static_cast<std::size_t>(rows * columns));

        // Bands flip where the parent group changes, from the rows on into the columns; a group
        // grid's columns are the group's.
        int band = 0;
        int parent = 0;
        std::set<std::string> targets;
        // Collects the link targets of a field. A single dash means no links; otherwise the parts
        // are separated by spaces, so "0-0>L070001 3-3>L070002" adds both addresses.
        const auto links = [&](const std::string& field) {
            std::size_t at = 0;
            while (field != "-" && at < field.size()) {
                const std::size_t arrow = field.find('>', at);
                const std::size_t space = std::min(field.find(' ', at), field.size());
                ASSERT_NE(arrow, std::string::npos) << field;
                targets.insert(field.substr(arrow + 1, space - arrow - 1));
                at = space + 1;
            }
        };
        for (const char* kind : {"row", "column"})
            for (const Fields& header : byKind[kind]) {
                ASSERT_EQ(header.size(), 6u);
                if (std::stoi(header[3]) != parent) {
                    parent = std::stoi(header[3]);
                    band = 1 - band;
                }
                EXPECT_EQ(std::stoi(header[2]), band) << kind << " " << header[1];
                // Any mode but 0 asks for one group, and in the transposed grid too that group is
                // on the column side.
                if (mode != 0 && kind == std::string("column")) {
                    EXPECT_EQ(parent, group);
                }
                links(header[5]);
            }

        // The first six columns are loaded (every column with --all); each loaded cell has its
        // path, which ends in the cell's text.
        std::size_t paths = 0;
        for (const Fields& cell : byKind["cell"]) {
            // A loaded cell has five fields: kind, row, column, text and links. One that is not
            // loaded has the word "unloaded" in place of the last two.
            const bool loaded = cell.size() == 5;
            EXPECT_EQ(loaded, all || std::stoi(cell[2]) < 6) << cell[1] << "," << cell[2];
            if (!loaded) {
                EXPECT_EQ(cell.at(3), "unloaded");
                continue;
            }
            // Path lines are matched to loaded cells by order, so the counter moves on for loaded
            // cells alone. The row and column numbers are then compared to show that the pair
            // belongs together.
            const Fields& path = byKind["path"].at(paths++);
            EXPECT_EQ(Fields(path.begin() + 1, path.begin() + 3),
                      Fields(cell.begin() + 1, cell.begin() + 3));
            EXPECT_TRUE(path.at(3).ends_with("\\n" + cell[3])) << path[3];
            links(cell[4]);
        }
        // Catches path lines left over after the last loaded cell.
        EXPECT_EQ(paths, byKind["path"].size());

        // Every link names a footnote that is there, printed once.
        std::set<std::string> footnotes;
        for (const Fields& footnote : byKind["footnote"]) {
            // Inserting fails for an address seen before, which is how a footnote printed twice is
            // found.
            EXPECT_TRUE(footnotes.insert(footnote.at(1)).second) << footnote[1];
            EXPECT_FALSE(footnote.at(2).empty()) << footnote[1];
        }
        // Equality works both ways: a link without its footnote fails, and so does a footnote that
        // no heading or loaded cell links to.
        EXPECT_EQ(footnotes, targets);
        ASSERT_EQ(byKind["key"].size(), 1u);
        EXPECT_FALSE(byKind["key"][0].at(1).empty());
    }

    static test::TempDir* packed_;
};

test::TempDir* SampleGridTest::packed_ = nullptr;

TEST_F(SampleGridTest, EveryGridTheTreeAsksForIsWholeAndConsistent) {
    const int first = FirstTable();
    // A link holds the table index plus one, and record 0 names no group, so nothing in the tree
    // may be selected.
    const test::Outcome tree = Run({"grid-tree", Link(first + 1, 0)});
    ASSERT_EQ(tree.status, 0) << tree.err;
    const std::vector<Fields> lines = Lines(tree.out);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0].at(0), "title");
    EXPECT_EQ(lines[1].at(5), "Compare All");
    EXPECT_EQ(lines[1].at(1), std::to_string(first * 131072LL));

    int depth = 0;
    std::set<int> modes;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Fields& item = lines[i];
        SCOPED_TRACE(item.at(5));
        // Nothing is selected without a group; a sub-group is one level below its parent.
        EXPECT_EQ(item.at(6), "-");
        // The tree may go in by one level at a time but may come out by several at once.
        EXPECT_LE(std::stoi(item[0]), depth + 1);
        depth = std::stoi(item[0]);
        const long long value = std::stoll(item[1]);
        // The three numbers printed after the value must rebuild it: table 1, record 4 and flag 0
        // give 131080.
        EXPECT_EQ(value,
                  std::stoll(item[2]) * 131072 + std::stoll(item[3]) * 2 + std::stoll(item[4]));
        // An item with flag 1 opens sub-groups and asks for no grid, so its line ends after the
        // selection field.
        if (item[4] == "1") {
            EXPECT_EQ(item.size(), 7u);
            continue;
        }
        ASSERT_EQ(item.size(), 11u);
        EXPECT_TRUE(item[10].ends_with(": " + item[5])) << item[10];
        const int mode = std::stoi(item[9]);
        modes.insert(mode);
        // The grid is requested with the field, record and mode that the item itself gives, as
        // following it in the tree would do.
        CheckGrid(Link(std::stoi(item[7]), std::stoi(item[8])), mode, false);
    }
    // All three modes must occur, so the sample has groups on both sides and the loop above has
    // tested each form of grid.
    EXPECT_EQ(modes, (std::set<int>{0, 1, 2}));
}

TEST_F(SampleGridTest, CompareAllWithEveryCellLoaded) {
    // Mode 0 of record 0 is the whole grid; with --all the limit of six loaded columns is lifted,
    // so all cells need a path and their footnotes.
    CheckGrid(Link(FirstTable() + 1, 0), 0, true);
}

}  // namespace
}  // namespace vg
