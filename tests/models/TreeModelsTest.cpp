#include <gtest/gtest.h>

#include <cmath>

#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "models/LevelTree.h"
#include "models/PaneDivider.h"
#include "models/TreeRecord.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

using test::MakeTable;
using test::Num;
using test::Txt;

// Tables 0-2: a tree with a pane of three levels; 3-4: a table page whose top level has more
// than 10 000 rows.
constexpr int kGroups = 1;
// These are field numbers counted from 1, so kFamilies = 2 names table 1. Keys inside the tables
// count from 1 too.
constexpr int kFamilies = 2;
constexpr int kOrganisms = 3;
constexpr int kManyTop = 4;
constexpr int kManyLeaves = 5;
constexpr int kManyRows = 10001;

// The gaps in the data are deliberate: group 2 has no label, family 3 and organism 3 have none
// either, and organism 2 has a label but no texts. Family rows hold the group key and then their
// own, and organism rows hold group, family and own key, then the label and the text columns.
HandbookModel TreeHandbook() {
    PageModel pathogens{"Pathogen-Directed Therapy", 1000, {}};
    TableModel groups =
        MakeTable("P_01", {kUInt16, kText},
                  {{Num(1), Txt("Gram-positive")}, {Num(2), Txt("")}, {Num(3), Txt("Anaerobes")}});
    TableModel families = MakeTable("P_02", {kUInt16, kUInt16, kText},
                                    {{Num(1), Num(1), Txt("Staphylococci")},
                                     {Num(1), Num(2), Txt("Streptococci")},
                                     {Num(3), Num(3), Txt("")}});
    TableModel organisms = MakeTable(
        "P_03", {kUInt16, kUInt16, kUInt16, kText, kText, kText, kText, kText, kText},
        {{Num(1), Num(1), Num(1), Txt("MSSA"), Txt("notes a"), Txt("therapy a"), Txt("plain a"),
          Txt(""), Txt("")},
         {Num(1), Num(2), Num(2), Txt("Pneumococcus"), Txt(""), Txt(""), Txt(""), Txt(""), Txt("")},
         {Num(3), Num(3), Num(3), Txt(""), Txt("notes b"), Txt(""), Txt(""), Txt("extra b"),
          Txt("more b")}});
    organisms.labels = "Organism|Notes| Therapy||Extra";
    pathogens.tables = {groups, families, organisms};

    PageModel many{"Big List", 1002, {}};
    std::vector<std::vector<CellValue>> rows;
    for (int key = 1; key <= kManyRows; ++key)
        rows.push_back({Num(key), Txt("Row " + std::to_string(key))});
    TableModel top = MakeTable("M_01", {kUInt16, kText}, std::move(rows));
    // The single leaf hangs under the last top row, key 10001. On a table page the link stands in
    // the column before the label.
    TableModel leaves = MakeTable("M_02", {kUInt16, kUInt16, kText, kText},
                                  {{Num(kManyRows), Num(1), Txt("L010000"), Txt("Leaf")}});
    many.tables = {top, leaves};

    HandbookModel handbook;
    handbook.pages = {pathogens, many};
    return handbook;
}

class TreeModelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::WriteHandbook(TreeHandbook(), dir_.Path());
        database_.OpenDatabase(dir_.Path());
    }

    test::TempDir dir_;
    ContentDatabase database_;
};

std::vector<int> Keys(const std::vector<TreeRow>& rows) {
    std::vector<int> keys;
    for (const TreeRow& row : rows) keys.push_back(row.value.key);
    return keys;
}

TEST_F(TreeModelsTest, RowsSkipEmptyTopLabelsAndNameTheirFirstChild) {
    LevelTree tree(database_, LevelTree::Kind::TreeWithPane);
    // Record 0 asks for the page without a record, so there is no path to open.
    const TreeFill fill = tree.Prepare(kGroups, 0);
    EXPECT_TRUE(fill.rebuild);
    EXPECT_FALSE(fill.HasPath());
    EXPECT_EQ(tree.Title(), "Pathogen-Directed Therapy");
    const std::vector<TreeRow> top = tree.TopRows();
    // Group 2 is left out for its empty label, yet group 3 keeps its key 3, so keys must not be
    // taken for row positions.
    EXPECT_EQ(Keys(top), (std::vector<int>{1, 3}));
    EXPECT_EQ(top[0].firstChildLabel, "Staphylococci");
    EXPECT_EQ(top[1].firstChildLabel, "");  // its only child has no label
    const std::vector<TreeRow> families = tree.ChildRows(top[0].value);
    EXPECT_EQ(Keys(families), (std::vector<int>{1, 2}));
    EXPECT_EQ(families[1].value, (TreeItemValue{kFamilies, 2}));
    EXPECT_EQ(families[1].firstChildLabel, "Pneumococcus");
    // Organisms are the last level, so an item there has no children to list.
    EXPECT_TRUE(tree.ChildRows({kOrganisms, 1}).empty());
}

TEST_F(TreeModelsTest, ARecordGivesThePathToItAndKeepsThePage) {
    LevelTree tree(database_, LevelTree::Kind::TreeWithPane);
    tree.Prepare(kGroups, 0);
    TreeFill fill = tree.Prepare(kOrganisms, 2);
    // The page is already prepared, so the tree is kept and only the path changes.
    EXPECT_FALSE(fill.rebuild);
    EXPECT_FALSE(fill.fillsNothing);  // a last-level record is shown too
    EXPECT_EQ(fill.requestedLevel, 2);
    // The path is read from the organism's own row: group 1, family 2, organism 2. Levels count
    // from 0, which makes the last of three levels 2.
    EXPECT_EQ(fill.pathKeys, (std::vector<int>{1, 2, 2}));
    // A record its level lacks opens nothing.
    EXPECT_FALSE(tree.Prepare(kOrganisms, 9).HasPath());
}

TEST_F(TreeModelsTest, KeysPastTenThousandStayWithTheirTable) {
    LevelTree tree(database_, LevelTree::Kind::TablePage);
    EXPECT_EQ(tree.Prepare(kManyTop, kManyRows).pathKeys, (std::vector<int>{kManyRows}));
    // The value holds the field and the key as separate numbers, so key 10001 cannot run over into
    // another table's range.
    const TreeItemValue last{kManyTop, kManyRows};
    EXPECT_EQ(tree.LevelOf(last), 0);
    const std::vector<TreeRow> leaves = tree.ChildRows(last);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].label, "Leaf");
    EXPECT_EQ(tree.LeafLink(leaves[0].value), "L010000");
    // The last level of a table page is never a tree of its own.
    EXPECT_TRUE(tree.Prepare(kManyLeaves, 1).fillsNothing);
}

TEST_F(TreeModelsTest, HistoryTitlesKeepThePageTitlesFirstWords) {
    LevelTree tree(database_, LevelTree::Kind::TreeWithPane);
    tree.Prepare(kGroups, 0);
    // The page title is cut at the first space from index 7 on. In "Pathogen-Directed Therapy"
    // that space is at index 17, and the part before it goes in front of the label.
    EXPECT_EQ(tree.HistoryTitle("MSSA"), "Pathogen-Directed: MSSA");
    LevelTree list(database_, LevelTree::Kind::TablePage);
    list.Prepare(kManyTop, 0);
    EXPECT_EQ(list.HistoryTitle("Row 1"), "Row 1");  // "Big List" has no space from index 7
}

TEST_F(TreeModelsTest, ARecordIsComposedWithAnchoredLabelledSections) {
    // Empty columns are skipped. The column whose label is empty is shown without a heading and
    // gets no anchor, so the anchors "0" and "1" match the positions in the section list.
    const TreeRecord leaf = ComposeTreeRecord(database_, TreeItemValue{kOrganisms, 1});
    EXPECT_EQ(leaf.html, std::string(kTreeRecordHead) +
                             "<B><A NAME=\"0\"></A>Notes:</B><BR>notes a<BR><BR>"
                             "<B><A NAME=\"1\"></A>Therapy:</B><BR>therapy a<BR><BR>"
                             "plain a<BR><BR>" +
                             kTreeRecordTail);
    EXPECT_EQ(leaf.sections, (std::vector<std::string>{"Notes", "Therapy"}));
    EXPECT_TRUE(leaf.ended);

    const TreeRecord empty = ComposeTreeRecord(database_, TreeItemValue{kOrganisms, 2});
    EXPECT_EQ(empty.html, std::string(kTreeRecordHead) + kTreeRecordTail);
    EXPECT_TRUE(empty.sections.empty());

    const TreeRecord branch = ComposeTreeRecord(database_, TreeItemValue{kGroups, 1});
    // Group 1 has labelled children, so it is no record to show: the page stops after its head and
    // is left open.
    EXPECT_FALSE(branch.ended);
    EXPECT_EQ(branch.html, kTreeRecordHead);

    // An inner item without labelled children shows the first record beneath it; the list's
    // last label names every further column.
    const TreeRecord inner = ComposeTreeRecord(database_, TreeItemValue{kFamilies, 3});
    EXPECT_EQ(inner.sections, (std::vector<std::string>{"Notes", "Extra", "Extra"}));
    EXPECT_NE(inner.html.find("more b"), std::string::npos);

    EXPECT_EQ(ComposeTreeRecord(database_, std::nullopt).html,
              std::string(kTreeRecordHead) + kTreeRecordTail);
}

TEST(TreeSectionLabel, ListsNameTheLabelColumnFirstAndTheirLastItemTheRest) {
    const struct {
        const char* labels;
        int column;
        const char* expected;
    } cases[] = {
        {"Organism|Notes| Therapy||Extra", 4, "Notes"},
        {"Organism|Notes| Therapy||Extra", 5, "Therapy"},
        {"Organism|Notes| Therapy||Extra", 6, ""},
        {"Organism|Notes| Therapy||Extra", 9, "Extra"},
        {"Organism", 4, "Organism"},
        {"", 4, ""},
    };
    // The 3 is the label column, which takes the first item. Column 5 therefore takes item 5 - 3 =
    // 2, "Therapy" with its leading space removed, and column 9 falls back to the last item. An
    // empty item inside the list stays empty.
    for (const auto& c : cases)
        EXPECT_EQ(TreeSectionLabel(c.labels, c.column, 3), c.expected)
            << c.labels << " " << c.column;
}

TEST(PaneDivider, KeepsTheRatioInRangeAndPlacesTheStrip) {
    EXPECT_FLOAT_EQ(PaneDivider(0.9f).Ratio(), 0.75f);
    EXPECT_FLOAT_EQ(PaneDivider(0.1f).Ratio(), 0.25f);
    EXPECT_FLOAT_EQ(PaneDivider(std::nanf("")).Ratio(), 0.45f);

    PaneDivider divider(0.45f);
    EXPECT_EQ(divider.TreeHeight(200), 82);
    EXPECT_TRUE(divider.StartsDrag(100, divider.StripTop(200), 200, 240));
    EXPECT_FALSE(divider.StartsDrag(195, divider.StripTop(200), 200, 240));
    // A wider strip drags everywhere left of its buttons, which end it as on the handheld.
    EXPECT_TRUE(divider.StartsDrag(978, divider.StripTop(200), 200, 1024));
    EXPECT_FALSE(divider.StartsDrag(979, divider.StripTop(200), 200, 1024));
    divider.BeginDrag(100);
    divider.DragTo(200, 300);
    EXPECT_FLOAT_EQ(divider.Ratio(), 0.75f);
    divider.DragTo(200, -100);
    EXPECT_FLOAT_EQ(divider.Ratio(), 0.25f);

    // Past a limit and back: the strip follows the stylus again where it was grabbed, not
    // from where the stylus turned.
    PaneDivider dragged(0.45f);
    const int grabbed = dragged.StripTop(200) + 5;
    dragged.BeginDrag(grabbed);
    dragged.DragTo(200, grabbed + 500);
    EXPECT_FLOAT_EQ(dragged.Ratio(), 0.75f);
    dragged.DragTo(200, grabbed + 10);
    EXPECT_EQ(dragged.StripTop(200), grabbed - 5 + 10);
    dragged.DragTo(200, grabbed);
    EXPECT_EQ(dragged.StripTop(200), grabbed - 5);

    const struct {
        int x;
        int stripWidth;
        bool hits;
        float ratio;
    } taps[] = {
        {195, 240, true, 0.75f},  {206, 240, false, 0.75f},  {221, 240, true, 0.5f},
        {237, 240, true, 0.25f},  {195, 1024, false, 0.25f}, {979, 1024, true, 0.75f},
        {1005, 1024, true, 0.5f}, {1022, 1024, false, 0.5f}, {1021, 1024, true, 0.25f},
    };
    for (const auto& tap : taps) {
        EXPECT_EQ(divider.TapPreset(tap.x, tap.stripWidth), tap.hits) << tap.x;
        EXPECT_FLOAT_EQ(divider.Ratio(), tap.ratio) << tap.x;
    }
}

}  // namespace
}  // namespace vg
