#include <gtest/gtest.h>

#include "database/ContentDatabase.h"
#include "models/CrossReferenceTable.h"
#include "support/CrossReferenceHandbook.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "text/TextHeight.h"

namespace vg {
namespace {

// Tables of the test handbook.
constexpr int kDrugs = 2;
// This table and kDrugs belong to the same page, whose first table is 0, so a request may name
// either of them and get the same grid.
constexpr int kCells = 5;
// The key table that KeyTableFor gives for the page of kFlatCells; the page of kCells gets
// kAntibacterialKey.
constexpr int kGeneralKey = 7;
// The cells of a page with only one level on each side: two rows and one column.
constexpr int kFlatCells = 10;
// A page without a cells table, which must load as an empty grid.
constexpr int kBroken = 11;
constexpr int kAntibacterialKey = 13;
// A page whose second hierarchy comes after its cells, so it too must load as an empty grid.
constexpr int kLateSecond = 14;

// The width of 7 differs from a line height of 16 and from common steps, so a stored width shows
// that this font measured it: 4 characters give 28.
class SevenPixelFont : public FontMetricsSource {
  public:
    int TextWidth(std::u16string_view text) const override {
        return 7 * static_cast<int>(text.size());
    }
    int LineHeight() const override { return 16; }
};

// Collects the labels by index from 0, hidden headers included, since visibility is not looked at
// here.
std::vector<std::u16string> Labels(const CrossReferenceTable& table, GridHeader::Axis axis) {
    std::vector<std::u16string> labels;
    const bool rows = axis == GridHeader::Axis::Row;
    for (int i = 0; i < (rows ? table.RowCount() : table.ColumnCount()); ++i)
        labels.push_back(rows ? table.RowHeader(i).label : table.ColumnHeader(i).label);
    return labels;
}

// True stands for a blue band and false for a yellow one. The list shows where the colour changes,
// which is what the band tests compare.
std::vector<bool> Bands(const CrossReferenceTable& table, GridHeader::Axis axis) {
    std::vector<bool> bands;
    const bool rows = axis == GridHeader::Axis::Row;
    for (int i = 0; i < (rows ? table.RowCount() : table.ColumnCount()); ++i)
        bands.push_back(rows ? table.RowHeader(i).band : table.ColumnHeader(i).band);
    return bands;
}

// A fresh handbook, database and table for each test, so no highlight or kept grid leaks from one
// test into another.
class CrossReferenceTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::WriteHandbook(test::CrossReferenceHandbook(), dir_.Path());
        database_.OpenDatabase(dir_.Path());
        // A fatal failure in SetUp keeps the test body from running against a database that did
        // not open.
        ASSERT_TRUE(database_.IsValid());
    }
    // Passes the same key table each time, so two loads differ only in table, group and mode. The
    // casts are needed because braces do not allow an int variable to narrow to 16 bits.
    CrossReferenceTable::Load Load(int table, int groupKey, int mode) {
        return table_.LoadTable({table, static_cast<std::uint16_t>(groupKey),
                                 static_cast<std::uint16_t>(mode), kAntibacterialKey});
    }

    // Members are built in this order and destroyed in reverse, so table_ comes after the database
    // and font it is given, and the database goes before its directory. The table is built before
    // SetUp opens the database, so its constructor cannot count on an open one.
    test::TempDir dir_;
    ContentDatabase database_;
    SevenPixelFont font_;
    CrossReferenceTable table_{database_, font_};
};

using Axis = GridHeader::Axis;

TEST_F(CrossReferenceTableTest, CompareAllReadsEveryRowAndColumnButOnlySixColumnsOfCells) {
    EXPECT_EQ(Load(kDrugs, 0, kGridModeAll), CrossReferenceTable::Load::Loaded);
    EXPECT_EQ(table_.Title(), "Spectra: Test agents");
    EXPECT_EQ(table_.FirstTable(), 0);
    EXPECT_EQ(Labels(table_, Axis::Row),
              (std::vector<std::u16string>{u"Pen G", u"Amp", u"Cefaz", u"Linezolid", u"Metro2"}));
    EXPECT_EQ(Labels(table_, Axis::Column),
              (std::vector<std::u16string>{u"Staph", u"Strep", u"Entero", u"E. coli", u"Kleb",
                                           u"Pseud", u"Bact", u"Clost"}));
    // "E. coli" has 7 characters of 7 pixels each.
    EXPECT_EQ(table_.ColumnHeader(3).labelWidth, 49);
    EXPECT_GT(table_.RowHeader(0).labelWidth, 0);
    // A header's link is taken out of its label.
    ASSERT_EQ(table_.RowHeader(4).links.size(), 1u);
    // First and last are both inclusive and count in the plain label: in "Metro2" the linked "2"
    // is character 5.
    EXPECT_EQ(table_.RowHeader(4).links[0].first, 5);
    EXPECT_EQ(table_.RowHeader(4).links[0].last, 5);
    EXPECT_EQ(table_.RowHeader(4).links[0].target, "L070002");

    for (int row = 0; row < table_.RowCount(); ++row)
        for (int column = 0; column < table_.ColumnCount(); ++column)
            EXPECT_EQ(table_.Cell(row, column).IsLoaded(), column < 6) << row << "," << column;
    // A width of -1 marks a cell that is not loaded yet. LoadCell then fills in the text and its
    // width, 4 * 7 = 28.
    EXPECT_EQ(table_.Cell(0, 6).textWidth, -1);
    table_.LoadCell(0, 6);
    EXPECT_EQ(table_.Cell(0, 6).text, u"d0o6");
    EXPECT_EQ(table_.Cell(0, 6).textWidth, 28);
    // Places outside the grid are left alone.
    table_.LoadCell(5, 0);
    // With 5 rows and 8 columns, row 5 and column 8 are the first places past the end. The calls
    // have no expectation of their own; they only have to return.
    table_.LoadCell(0, 8);
    table_.LoadCell(-1, 0);
}

TEST_F(CrossReferenceTableTest, TwoOneCharacterLinksKeepTheTextBetweenThem) {
    Load(kCells, 0, kGridModeAll);
    // Column 3 is among the six whose cells are read with the grid, so no LoadCell is needed
    // first.
    const CellEntry& cell = table_.Cell(1, 3);
    EXPECT_EQ(cell.text, u"1, 2");
    // Loading sets neither a hit link nor a hot rectangle: the index stays at -1 and each
    // rectangle is empty.
    EXPECT_EQ(cell.hitLink, -1);
    ASSERT_EQ(cell.links.size(), 2u);
    EXPECT_EQ(cell.links[0].first, 0);
    EXPECT_EQ(cell.links[0].last, 0);
    EXPECT_EQ(cell.links[0].target, "L070001");
    EXPECT_EQ(cell.links[0].hot, PixelRect{});
    EXPECT_EQ(cell.links[1].first, 3);
    EXPECT_EQ(cell.links[1].last, 3);
    EXPECT_EQ(cell.links[1].target, "L070002");
}

TEST_F(CrossReferenceTableTest, LinksAreTakenOutWhereverTheyStand) {
    struct Case {
        const char* text;
        const char* plain;
        // First and last character of each link in the plain text, both inclusive: in "before one
        // after" the word "one" stands at 7 to 9.
        std::vector<std::pair<int, int>> spans;
        // Runs parallel to spans and must have as many entries, since the loop below uses one
        // index for both.
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"no links", "no links", {}, {}},
        {"<a href=\"L070001\">1</a>", "<a href=\"L070001\">1</a>", {}, {}},  // case as written
        {"before <A HREF=\"L070001\">one</A> after", "before one after", {{7, 9}}, {"L070001"}},
        // Characters count as they decode, not as bytes.
        {"\u00b1<A HREF=\"L070001\">1</A>", "\u00b11", {{1, 1}}, {"L070001"}},
        // A longer target is cut; a link without its closing tag runs to the end.
        {"<A HREF=\"L0700012345\">x</A>y", "xy", {{0, 0}}, {"L070001"}},
        {"a<A HREF=\"L070001\">bc", "abc", {{1, 2}}, {"L070001"}},
        // An opening tag that never ends is no link: the text from it on stays as it is.
        {"a<A HREF", "a<A HREF", {}, {}},
        {"a<A HREF=\"L070001\" b", "a<A HREF=\"L070001\" b", {}, {}},
        {"x<A HREF=\"L070001\">1</A> <A HREF=\"L07", "x1 <A HREF=\"L07", {{1, 1}}, {"L070001"}},
        // The target is looked for inside the tag only.
        {"<A HREF=L070001>x</A> \"q\"", "x \"q\"", {{0, 0}}, {""}},
        {"<A HREF=\"L0700", "<A HREF=\"L0700", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LinkedText linked = TakeLinksApart(c.text);
        EXPECT_EQ(linked.text, c.plain);
        // Must stop the test on a mismatch, because the loop below indexes the links by the
        // expected count.
        ASSERT_EQ(linked.links.size(), c.spans.size());
        for (std::size_t i = 0; i < c.spans.size(); ++i) {
            EXPECT_EQ(linked.links[i].first, c.spans[i].first);
            EXPECT_EQ(linked.links[i].last, c.spans[i].second);
            EXPECT_EQ(linked.links[i].target, c.targets[i]);
        }
    }
}

// Unlike a plain group grid, these two modes do not keep what was hidden: after Compare has left
// one row and one column, the same request shows the others again.
TEST_F(CrossReferenceTableTest, CompareAllAndTransposedRequestsAlwaysReload) {
    for (int mode : {kGridModeAll, kGridModeTransposed}) {
        SCOPED_TRACE(mode);
        // The whole grid takes no group, so its key is 0. Group 1 gives the transposed grid two
        // columns, enough for column 1 to be hidden and then seen again.
        const int key = mode == kGridModeAll ? 0 : 1;
        ASSERT_EQ(Load(kCells, key, mode), CrossReferenceTable::Load::Loaded);
        table_.Toggle({Axis::Row, 0});
        table_.Toggle({Axis::Column, 0});
        ASSERT_TRUE(table_.Compare());
        EXPECT_EQ(Load(kCells, key, mode), CrossReferenceTable::Load::Loaded);
        EXPECT_TRUE(table_.RowHeader(1).visible);
        EXPECT_TRUE(table_.ColumnHeader(1).visible);
    }
}

TEST_F(CrossReferenceTableTest, TheSameGroupGridIsKeptAsItWasLeft) {
    ASSERT_EQ(Load(kCells, 2, kGridModeGroup), CrossReferenceTable::Load::Loaded);
    // The offset is the place of the group's first column in the whole grid. It is added when
    // cells are read, so column 0 here holds the text of organism 3, "d0o3".
    EXPECT_EQ(table_.ColumnOffset(), 3);
    EXPECT_EQ(Labels(table_, Axis::Column),
              (std::vector<std::u16string>{u"E. coli", u"Kleb", u"Pseud"}));
    EXPECT_EQ(table_.Cell(0, 0).text, u"d0o3");
    table_.Toggle({Axis::Row, 1});
    table_.Toggle({Axis::Column, 2});
    ASSERT_TRUE(table_.Compare());
    // Compare cleared the highlights, so this turns row 1 on again. The kept grid must then carry
    // both a hidden row and a highlighted one.
    table_.Toggle({Axis::Row, 1});

    // From any table of the page.
    EXPECT_EQ(Load(kDrugs, 2, kGridModeGroup), CrossReferenceTable::Load::Kept);
    EXPECT_FALSE(table_.RowHeader(0).visible);
    EXPECT_TRUE(table_.RowHeader(1).visible);
    EXPECT_TRUE(table_.RowHeader(1).highlighted);
    EXPECT_FALSE(table_.ColumnHeader(0).visible);
    EXPECT_EQ(table_.KeyTable(), kAntibacterialKey);

    // Another group of the same page replaces the kept grid, so the rows hidden before are visible
    // again.
    EXPECT_EQ(Load(kCells, 1, kGridModeGroup), CrossReferenceTable::Load::Loaded);
    EXPECT_TRUE(table_.RowHeader(0).visible);
    EXPECT_EQ(table_.ColumnCount(), 3);

    // The transposed grid of the same group is another grid, and so is the plain one after it.
    EXPECT_EQ(Load(kCells, 1, kGridModeTransposed), CrossReferenceTable::Load::Loaded);
    EXPECT_TRUE(table_.Transposed());
    EXPECT_EQ(Load(kCells, 1, kGridModeGroup), CrossReferenceTable::Load::Loaded);
    EXPECT_FALSE(table_.Transposed());
    EXPECT_EQ(table_.ColumnCount(), 3);
}

TEST_F(CrossReferenceTableTest, GroupRangesAndBandsAcrossRowsAndColumns) {
    // Rows: parent groups 1, 1, 2, 3, 4 band blue, blue, yellow, blue, yellow.
    Load(kCells, 0, kGridModeAll);
    // The colour flips where the parent group differs from the header before. The first group, 1,
    // already comes out blue, so the sequence 1, 1, 2, 3, 4 gives 1, 1, 0, 1, 0.
    EXPECT_EQ(Bands(table_, Axis::Row), (std::vector<bool>{1, 1, 0, 1, 0}));
    // The columns go on from the last row's band: group 1 differs from group 4.
    EXPECT_EQ(Bands(table_, Axis::Column), (std::vector<bool>{1, 1, 1, 0, 0, 0, 1, 1}));

    // The last group runs to the end of the leaf table.
    Load(kCells, 3, kGridModeGroup);
    EXPECT_EQ(table_.ColumnOffset(), 6);
    EXPECT_EQ(Labels(table_, Axis::Column), (std::vector<std::u16string>{u"Bact", u"Clost"}));
    // The first column is compared with the last row, not with the column to its left in the whole
    // grid: group 3 after group 4 flips yellow to blue.
    EXPECT_EQ(Bands(table_, Axis::Column), (std::vector<bool>{1, 1}));

    // Transposed, the organisms are the rows; the drugs of group 3 continue the last row's band,
    // since the last organism's group is 3 too.
    Load(kCells, 3, kGridModeTransposed);
    EXPECT_TRUE(table_.Transposed());
    // A transposed grid reports the group mode; only Transposed() tells it apart from the plain
    // grid of the same group.
    EXPECT_EQ(table_.TableMode(), kGridModeGroup);
    EXPECT_EQ(Bands(table_, Axis::Row), (std::vector<bool>{1, 1, 1, 0, 0, 0, 1, 1}));
    EXPECT_EQ(Labels(table_, Axis::Column), (std::vector<std::u16string>{u"Linezolid"}));
    EXPECT_EQ(Bands(table_, Axis::Column), (std::vector<bool>{1}));

    // A group the leaf table lacks gives no columns (key 0 is what a failed lookup asks for).
    for (int key : {9, 0}) {
        Load(kCells, key, kGridModeGroup);
        // The rows do not depend on the group, so all five are still read when no column matches.
        EXPECT_EQ(table_.RowCount(), 5);
        EXPECT_EQ(table_.ColumnCount(), 0);
        EXPECT_EQ(table_.ColumnOffset(), 0);
    }

    // A mode the tree never asks for shows the whole grid, and is never kept.
    EXPECT_EQ(Load(kCells, 1, 7), CrossReferenceTable::Load::Loaded);
    EXPECT_EQ(table_.TableMode(), kGridModeAll);
    EXPECT_FALSE(table_.Transposed());
    EXPECT_EQ(table_.ColumnCount(), 8);
    // The same request twice in a row: a second Loaded shows that this mode does not keep its
    // grid.
    EXPECT_EQ(Load(kCells, 1, 7), CrossReferenceTable::Load::Loaded);
}

TEST_F(CrossReferenceTableTest, AHierarchyOfOneLevelHasNoGroups) {
    // Its parent keys read as 0: one band of each colour's start, and no group columns.
    Load(kFlatCells, 0, kGridModeAll);
    // A parent key of 0 does not flip the colour even for the first header, so both rows and then
    // the column stay at false.
    EXPECT_EQ(Bands(table_, Axis::Row), (std::vector<bool>{0, 0}));
    EXPECT_EQ(Bands(table_, Axis::Column), (std::vector<bool>{0}));
    for (int mode : {kGridModeGroup, kGridModeTransposed}) {
        Load(kFlatCells, 1, mode);
        EXPECT_EQ(table_.ColumnCount(), 0) << mode;
        EXPECT_EQ(table_.ColumnOffset(), 0) << mode;
    }
}

// Rows are organisms and columns drugs here, but the cells table stays drug by organism. Cell(row,
// column) therefore reads drug column + offset and organism row: with group 4 at offset 4, Cell(7,
// 0) holds "d4o7".
TEST_F(CrossReferenceTableTest, TransposedGridsReadTheCellsTableCrosswise) {
    Load(kCells, 1, kGridModeTransposed);
    EXPECT_EQ(table_.RowCount(), 8);
    EXPECT_EQ(Labels(table_, Axis::Column), (std::vector<std::u16string>{u"Pen G", u"Amp"}));
    EXPECT_EQ(table_.Cell(0, 1).text, u"d1o0");
    EXPECT_EQ(table_.Cell(5, 0).text, u"d0o5");
    // The same entry that the untransposed grid shows at row 1, column 3.
    EXPECT_EQ(table_.Cell(3, 1).text, u"1, 2");
    Load(kCells, 4, kGridModeTransposed);
    EXPECT_EQ(table_.ColumnOffset(), 4);
    EXPECT_EQ(table_.Cell(7, 0).text, u"d4o7");
    // The path names the row's side first, so in a transposed grid the organism comes before the
    // drug.
    EXPECT_EQ(table_.PathText(7, 0), u"Anaerobes, Clost / Others, Misc, Metro2\nd4o7");
}

// A path is the row's groups and label, a slash, the column's groups and label, then the cell's
// text on a new line. A place outside the grid gives an empty text.
TEST_F(CrossReferenceTableTest, PathTextsNameTheRowAndColumnByTheirGroups) {
    Load(kCells, 0, kGridModeAll);
    // The cell need not be loaded yet; an unnamed group is left out.
    EXPECT_EQ(table_.PathText(0, 6), u"Beta-lactams, Penicillins, Pen G / Anaerobes, Bact\nd0o6");
    EXPECT_EQ(table_.PathText(2, 0), u"Beta-lactams, Cefaz / Gram-positive, Staph\nd2o0");
    EXPECT_EQ(table_.PathText(3, 1), u"Others, Linezolid / Gram-positive, Strep\nd3o1");
    EXPECT_EQ(table_.PathText(5, 0), u"");

    // One level a side: the header label alone, after its comma, even when it is empty.
    Load(kFlatCells, 0, kGridModeAll);
    EXPECT_EQ(table_.PathText(0, 0), u", Alpha / , One\na1");
    EXPECT_EQ(table_.PathText(1, 0), u",  / , One\nb1");
    // The text "a1" measures 2 * 7 = 14 pixels, yet the width held is 15, so for a text this short
    // the stored width is not simply its measure.
    EXPECT_EQ(table_.Cell(0, 0).textWidth, 15);
}

TEST_F(CrossReferenceTableTest, FootnoteAndKeyTexts) {
    Load(kCells, 0, kGridModeAll);
    EXPECT_EQ(table_.FootnoteText("L070002"), "Note two");
    // Texts are whole, however long.
    EXPECT_EQ(table_.FootnoteText("L070003").size(), 3019u);
    EXPECT_TRUE(table_.FootnoteText("L070003").ends_with(" end of a long note"));
    // Only the first seven characters of a target name the note, so the trailing 9 makes no
    // difference.
    EXPECT_EQ(table_.FootnoteText("L0700029"), "Note two");
    for (const char* missing : {"L070009", "L000001", "L", "", "Lzzzzzz"})
        EXPECT_EQ(table_.FootnoteText(missing), "") << missing;
    EXPECT_EQ(table_.KeyText(), "<B>Antibacterial key</B>");
    // A key table of -1 means that the page has no key, and the key text is then empty.
    table_.LoadTable({kCells, 0, 0, -1});
    EXPECT_EQ(table_.KeyText(), "");

    EXPECT_EQ(CrossReferenceRequest::KeyTableFor(database_, 0), kAntibacterialKey);
    EXPECT_EQ(CrossReferenceRequest::KeyTableFor(database_, 6), kAntibacterialKey);
    EXPECT_EQ(CrossReferenceRequest::KeyTableFor(database_, kFlatCells), kGeneralKey);
    // A place names a table by a field one higher than its number, so kFlatCells + 1 leads to
    // kFlatCells. Its two records are the group key and the mode.
    const CrossReferenceRequest request =
        CrossReferenceRequest::ForPlace(database_, PlaceRequest{kFlatCells + 1, {3, 2}, {}});
    EXPECT_EQ(request.table, kFlatCells);
    EXPECT_EQ(request.groupKey, 3);
    EXPECT_EQ(request.tableMode, kGridModeGroup);
    EXPECT_EQ(request.keyTable, kGeneralKey);
}

TEST_F(CrossReferenceTableTest, PagesThatAreNotGridsShowAnEmptyGridUnderTheirTitle) {
    struct Case {
        int table;
        const char* title;
        int firstTable;
    };
    const Case cases[] = {
        {500, "", -1},                                                         // no catalog row
        {kBroken, "Broken: No cells", kBroken},                                // no cells table
        {kLateSecond, "Late: Second hierarchy after the cells", kLateSecond},  // no second one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Load(kCells, 2, kGridModeGroup);
        // From the second case on, the load above may keep the grid that the last round ended
        // with. Restoring first makes each round start with nothing hidden or highlighted.
        table_.Restore();
        table_.Toggle({Axis::Row, 0});
        table_.Toggle({Axis::Column, 0});
        ASSERT_TRUE(table_.Compare());

        // Group and mode are the same as for the grid just left, so only the different page can
        // make this a new load.
        EXPECT_EQ(Load(c.table, 2, kGridModeGroup), CrossReferenceTable::Load::Loaded);
        EXPECT_EQ(table_.Title(), c.title);
        EXPECT_EQ(table_.FirstTable(), c.firstTable);
        EXPECT_EQ(table_.RowCount(), 0);
        EXPECT_EQ(table_.ColumnCount(), 0);
        // An empty grid has no cells table to read from, which -1 stands for.
        EXPECT_EQ(table_.CellsTable(), -1);
        EXPECT_EQ(table_.PathText(0, 0), u"");
        EXPECT_TRUE(table_.SelectAllToggles().empty());
        EXPECT_FALSE(table_.Compare());

        // The grid left before is read anew, nothing of it hidden.
        EXPECT_EQ(Load(kCells, 2, kGridModeGroup), CrossReferenceTable::Load::Loaded);
        EXPECT_TRUE(table_.RowHeader(1).visible);
    }
}

TEST_F(CrossReferenceTableTest, HighlightCompareAndRestore) {
    Load(kCells, 1, kGridModeGroup);  // 5 rows, 3 columns
    // Nothing highlighted: Compare does nothing.
    EXPECT_FALSE(table_.Compare());
    EXPECT_TRUE(table_.RowHeader(1).visible);

    table_.Toggle({Axis::Row, 0});
    table_.Toggle({Axis::Row, 3});
    table_.Toggle({Axis::Column, 1});
    ASSERT_TRUE(table_.Compare());
    std::vector<bool> visibleRows, visibleColumns;
    for (int r = 0; r < table_.RowCount(); ++r) {
        visibleRows.push_back(table_.RowHeader(r).visible);
        EXPECT_FALSE(table_.RowHeader(r).highlighted);
    }
    for (int c = 0; c < table_.ColumnCount(); ++c) {
        visibleColumns.push_back(table_.ColumnHeader(c).visible);
        EXPECT_FALSE(table_.ColumnHeader(c).highlighted);
    }
    EXPECT_EQ(visibleRows, (std::vector<bool>{1, 0, 0, 1, 0}));
    EXPECT_EQ(visibleColumns, (std::vector<bool>{0, 1, 0}));

    // The corner highlights every visible header, then clears them all.
    table_.Toggle({Axis::Row, 3});
    EXPECT_EQ(table_.SelectAllToggles(),
              (std::vector<GridHeader>{{Axis::Row, 0}, {Axis::Column, 1}}));
    for (const GridHeader& header : table_.SelectAllToggles()) table_.Toggle(header);
    EXPECT_EQ(table_.SelectAllToggles(),
              (std::vector<GridHeader>{{Axis::Row, 0}, {Axis::Row, 3}, {Axis::Column, 1}}));

    table_.Restore();
    for (int r = 0; r < table_.RowCount(); ++r) {
        EXPECT_TRUE(table_.RowHeader(r).visible);
        EXPECT_FALSE(table_.RowHeader(r).highlighted);
    }
    for (int c = 0; c < table_.ColumnCount(); ++c) EXPECT_TRUE(table_.ColumnHeader(c).visible);
}

}  // namespace
}  // namespace vg
