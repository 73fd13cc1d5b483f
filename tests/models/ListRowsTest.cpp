#include <gtest/gtest.h>

#include <vector>

#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/KeyLayout.h"
#include "models/DualListPage.h"
#include "models/IndexRows.h"
#include "models/TableRows.h"
#include "pages/PageDirectory.h"
#include "support/Fixtures.h"
#include "support/ReaderHandbook.h"
#include "support/ReaderHandbookTest.h"
#include "support/TempDir.h"
#include "text/LinkAddress.h"

namespace vg {
namespace {

// Rows held in memory, compared as the content's texts are; remembers every row asked about.
class Rows : public ListRowSource {
  public:
    explicit Rows(std::vector<std::string> texts) : texts_(std::move(texts)) {}
    int RowCount() const override { return static_cast<int>(texts_.size()); }
    std::string ItemText(int row) const override { return texts_.at(row); }
    // Compares no more than the row's first key.size() bytes, so a row equals each key it starts
    // with. For the key "am", "Amikacin" is cut to "Am" and matches regardless of case. The row is
    // noted before at() can throw, so a query out of range is recorded too.
    int CompareRow(int row, std::string_view key) const override {
        compared.push_back(row);
        return CompareTextIgnoringCase(std::string_view(texts_.at(row)).substr(0, key.size()), key);
    }
    // Mutable because CompareRow is const and still has to log the rows it was asked about.
    mutable std::vector<int> compared;

  private:
    std::vector<std::string> texts_;
};

TEST(FindPrefix, SelectsTheFirstRowStartingWithTheKey) {
    // "MRSA" stands after "Mupirocin", out of order, so "mr" is looked up with the unsorted search
    // only, while "m" matches both rows and must give the first. The last literal is split because
    // a hex escape takes in every hex digit after it, and the "be" of "bersicht" would otherwise
    // join \x9c.
    const Rows sorted({"Amikacin", "Amoxicillin", "Ampicillin", "Cefazolin", "Clindamycin",
                       "Mupirocin", "MRSA",
                       "\xc3\x9c"
                       "bersicht"});
    struct Case {
        std::string key;
        bool sorted;
        int row;
    };
    const Case cases[] = {
        {"am", true, 0},
        {"amp", true, 2},
        {"AMO", true, 1},
        {"c", true, 3},
        {"cl", true, 4},
        {"m", true, 5},
        {"b", true, -1},
        {"", true, -1},
        {"zz", true, -1},
        {"\xc3\x9c"
         "b",
         true, 7},
        {"Amp", false, 2},
        {"mr", false, 6},
        {"x", false, -1},
        {"", false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindPrefix(sorted, c.key, c.sorted), c.row) << c.key << " " << c.sorted;
}

TEST(FindPrefix, UnsortedRowsAreSearchedFromTheTop) {
    const Rows unsorted({"Zinc", "beta", "Alpha", "Beta"});
    // Both "beta" at row 1 and "Beta" at row 3 match, and the upper one wins.
    EXPECT_EQ(FindPrefix(unsorted, "be", false), 1);
    EXPECT_EQ(FindPrefix(unsorted, "a", false), 2);
}

TEST(FindPrefix, NeverAsksAboutARowBeyondTheList) {
    const Rows rows({"a", "b", "c"});
    // "z" sorts after the last row, which drives the search to the end of the list. Asking about
    // row 3 would be one past it, and an empty list must not be asked at all.
    EXPECT_EQ(FindPrefix(rows, "z", true), -1);
    for (int row : rows.compared) EXPECT_LT(row, 3);
    const Rows none({});
    EXPECT_EQ(FindPrefix(none, "a", true), -1);
    EXPECT_TRUE(none.compared.empty());
}

TEST(FindPrefix, ALongKeyIsCutAtACharacterBoundary) {
    const std::string row = std::string(510, 'a') + "\xc3\xa9";
    const Rows rows({row});
    // 510 letters and the first byte of a two-byte character would be 511 bytes: the key is cut
    // before that character and still matches.
    EXPECT_EQ(FindPrefix(rows, row + "tail", true), 0);
}

TEST(CutToCharacters, KeepsWholeCharacters) {
    EXPECT_EQ(CutToCharacters("abc", 2), "ab");
    EXPECT_EQ(CutToCharacters("abc", 5), "abc");
    // The limit counts characters and not bytes: two characters of two bytes each give four bytes,
    // and the "x" is left off.
    EXPECT_EQ(CutToCharacters("\xc3\xa9\xc3\xa9x", 2), "\xc3\xa9\xc3\xa9");
    EXPECT_EQ(CutToCharacters("abc", 0), "");
}

using IndexRowsTest = test::ReaderHandbookTest;

TEST_P(IndexRowsTest, ShowsLabelsAndLeadsToTargetsOfEitherColumnType) {
    const IndexRows rows(database_, pages_);
    ASSERT_EQ(rows.RowCount(), 2);
    EXPECT_EQ(rows.ItemText(0), "Penicillin G");
    EXPECT_EQ(rows.ItemText(1), "Streptococci");
    EXPECT_EQ(FindPrefix(rows, "strep", true), 1);
    EXPECT_EQ(FindPrefix(rows, "q", true), -1);

    const PlaceRequest first = rows.Target(0);
    EXPECT_EQ(MakeLinkAddress(first.tableField, first.FirstRecord(), first.anchor.value_or("")),
              "L040001#1");
    const PlaceRequest second = rows.Target(1);
    EXPECT_EQ(second.tableField, test::kPlacesField);
    EXPECT_FALSE(second.anchor);  // an empty anchor column leads to the page without one
}

// Runs each test of the fixture twice, with the parameter false and then true.
INSTANTIATE_TEST_SUITE_P(TargetColumn, IndexRowsTest, ::testing::Bool());

TEST(IndexRows, LongLabelsShowWhole) {
    test::TempDir dir;
    HandbookModel handbook = test::ReaderHandbook();
    for (PageModel& page : handbook.pages)
        for (TableModel& table : page.tables)
            if (table.name == "Index_labels")
                table.rows[0][1] = test::Txt(std::string(1500, 'p') + "\xc3\xa9");
    test::WriteHandbook(handbook, dir.Path());
    ContentDatabase database;
    database.OpenDatabase(dir.Path());
    PageDirectory pages;
    pages.Build(database);
    EXPECT_EQ(IndexRows(database, pages).ItemText(0), std::string(1500, 'p') + "\xc3\xa9");
}

TEST(TableRows, ReadsTheShownColumnAndTheOthers) {
    test::TempDir dir;
    test::WriteHandbook(test::ReaderHandbook(), dir.Path());
    ContentDatabase database;
    database.OpenDatabase(dir.Path());
    // TableRows takes a table index counted from 0, one less than the field number, and the column
    // that ItemText shows. Text can read the other columns of the same row.
    const TableRows key(database, test::kKeyField - 1, kKeyAbbreviation);
    ASSERT_EQ(key.RowCount(), 2);
    EXPECT_EQ(key.ItemText(0), "IV");
    EXPECT_EQ(key.ItemText(1), "PO");
    EXPECT_EQ(key.Text(0, kKeyMeaning), "intravenous");
    EXPECT_EQ(FindPrefix(key, "i", true), 0);
    EXPECT_EQ(key.Text(5, kKeyMeaning), "");  // a row beyond the table reads as empty
}

TEST(DualListPage, LoadsByEitherTableAndPairsCounterparts) {
    test::TempDir dir;
    HandbookModel handbook;
    // The second column names the counterpart as a row number counted from 1. Amikacin holds 2 and
    // so pairs with row 1 of the codes, AMK, in the same way, points at row 1 of the drugs, and
    // Zinc holds 9, which the two-row list of codes does not have.
    handbook.pages.push_back(
        {"Codes",
         501,
         {test::MakeTable("Drugs", {kUInt16, kUInt16, kText},
                          {{test::Num(1), test::Num(2), test::Txt("Amikacin")},
                           {test::Num(2), test::Num(1), test::Txt("Vancomycin")},
                           {test::Num(3), test::Num(9), test::Txt("Zinc")}}),
          test::MakeTable("Codes", {kUInt16, kUInt16, kText},
                          {{test::Num(1), test::Num(2), test::Txt("AMK")},
                           {test::Num(2), test::Num(1), test::Txt("VAN")}})}});
    test::WriteHandbook(handbook, dir.Path());
    ContentDatabase database;
    database.OpenDatabase(dir.Path());

    DualListPage page(database);
    // Load reports whether the page changed. Table 1 leads to the page that starts at table 0, so
    // loading table 0 afterwards finds the same page and returns false.
    EXPECT_TRUE(page.Load(1));  // through the second table: the same page
    EXPECT_EQ(page.Upper().Table(), 0);
    EXPECT_EQ(page.Lower().Table(), 1);
    EXPECT_EQ(page.Title(), "Codes");
    EXPECT_FALSE(page.Load(0));  // already loaded: unchanged
    EXPECT_EQ(DualListPage::Counterpart(page.Upper(), 0), 1);
    EXPECT_EQ(DualListPage::Counterpart(page.Lower(), 1), 0);
    EXPECT_EQ(FindPrefix(page.Lower(), "va", true), 1);
    // A counterpart beyond the other list is passed on and selects nothing there; a row
    // beyond this list names none.
    EXPECT_EQ(DualListPage::Counterpart(page.Upper(), 2), 8);
    // The upper list has rows 0 to 2, so row 3 has no counterpart value to read.
    EXPECT_EQ(DualListPage::Counterpart(page.Upper(), 3), -1);
}

}  // namespace
}  // namespace vg
