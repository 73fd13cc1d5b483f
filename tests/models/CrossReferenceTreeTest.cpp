#include <gtest/gtest.h>

#include "database/ContentDatabase.h"
#include "models/CrossReferenceRequest.h"
#include "models/CrossReferenceTree.h"
#include "support/CrossReferenceHandbook.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

class CrossReferenceTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::WriteHandbook(test::CrossReferenceHandbook(), dir_.Path());
        database_.OpenDatabase(dir_.Path());
        ASSERT_TRUE(database_.IsValid());
    }

    test::TempDir dir_;
    ContentDatabase database_;
    CrossReferenceTree tree_{database_};
};

// The items as "label table-field/key[+]" lines, sub-groups indented.
void Describe(const std::vector<CrossReferenceGroup>& groups, const std::string& indent,
              std::string& out) {
    for (const CrossReferenceGroup& group : groups) {
        out += indent + group.label + " " + std::to_string(group.value.tableField) + "/" +
               std::to_string(group.value.key) + (group.hasSubGroups ? "+" : "") + "\n";
        Describe(group.subGroups, indent + "  ", out);
    }
}

std::string Describe(const CrossReferenceTree& tree) {
    std::string out;
    Describe(tree.Items(), "", out);
    return out;
}

TEST_F(CrossReferenceTreeTest, EveryGroupLevelOfBothHierarchiesButTheLeaves) {
    // From the cells table, as the grid's places name the page.
    ASSERT_TRUE(tree_.Load(5));
    EXPECT_EQ(tree_.Title(), "Spectra: Test agents");
    EXPECT_EQ(tree_.FirstTable(), 0);
    // An unnamed group is left out; "Others" has a named sub-group, but its first is unnamed.
    EXPECT_EQ(Describe(tree_),
              "Compare All 1/0\n"
              "Beta-lactams 1/1+\n"
              "  Penicillins 2/1\n"
              "Others 1/2\n"
              "  Misc 2/4\n"
              "Gram-positive 4/1\n"
              "Gram-negative 4/2\n"
              "Anaerobes 4/3\n");

    // One level a side: its rows are the grid's headers, so there are no groups.
    ASSERT_TRUE(tree_.Load(8));
    EXPECT_EQ(Describe(tree_), "Compare All 9/0\n");
    EXPECT_FALSE(tree_.Choose({9, 1}, "Alpha"));
    EXPECT_FALSE(tree_.Choose({10, 1}, "One"));
}

TEST_F(CrossReferenceTreeTest, ChoosingAnItemAsksForItsGridOrOnlyOpensIt) {
    tree_.Load(0);
    struct Case {
        TreeItemValue value;
        const char* text;
        bool opensGrid;
        int tableField;
        std::vector<std::uint16_t> records;
    };
    const Case cases[] = {
        {{1, 0}, "Compare All", true, 6, {0, kGridModeAll}},
        {{1, 1}, "Beta-lactams", false, 1, {1}},
        // A first-hierarchy group shows its first leaf group's drugs as the columns.
        {{1, 2}, "Others", true, 6, {3, kGridModeTransposed}},
        {{2, 1}, "Penicillins", true, 6, {1, kGridModeTransposed}},
        {{2, 4}, "Misc", true, 6, {4, kGridModeTransposed}},
        {{4, 2}, "Gram-negative", true, 6, {2, kGridModeGroup}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<GroupChoice> choice = tree_.Choose(c.value, c.text);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->historyTitle, std::string("Spectra: ") + c.text);
        EXPECT_EQ(choice->opensGrid, c.opensGrid);
        EXPECT_EQ(choice->place.tableField, c.tableField);
        EXPECT_EQ(choice->place.records, c.records);
    }
    // Other pages' tables, the leaves and the cells are no items.
    for (const TreeItemValue& value :
         {TreeItemValue{9, 1}, TreeItemValue{3, 1}, TreeItemValue{5, 1}, TreeItemValue{6, 1}})
        EXPECT_FALSE(tree_.Choose(value, "x")) << value.tableField;
}

TEST_F(CrossReferenceTreeTest, APageWithoutItsLayoutOffersAnEmptyGrid) {
    // Without a cells table, and with the second hierarchy after the cells.
    for (int first : {11, 14}) {
        SCOPED_TRACE(first);
        EXPECT_FALSE(tree_.Load(first));
        EXPECT_EQ(Describe(tree_), "Compare All " + std::to_string(first + 1) + "/0\n");
        const std::optional<GroupChoice> choice = tree_.Choose({first + 1, 0}, "Compare All");
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->place.tableField, first + 1);
        EXPECT_EQ(choice->place.records, (std::vector<std::uint16_t>{0, 0}));
    }
    EXPECT_EQ(tree_.Title(), "Late: Second hierarchy after the cells");

    // A title without a colon is named whole.
    tree_.Load(7);
    EXPECT_EQ(tree_.HistoryTitle("Compare All"), "CRTInfo: Compare All");
}

}  // namespace
}  // namespace vg
