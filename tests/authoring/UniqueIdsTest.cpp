/*
 * Checks how records get their unique ids. Derived ids come from the table name, the record and an
 * attempt number, so moving a page does not change them, while fixed ids take precedence and can
 * also withhold an id. The helpers build small one-table pages and turn a table's id list into a
 * map, so the tests compare ids by record and not by list order.
 */
#include <gtest/gtest.h>

#include "authoring/UniqueIds.h"
#include "database/ColumnType.h"
#include "support/Fixtures.h"

namespace vg {
namespace {

using test::MakeTable;
using test::Num;
using test::Txt;

// Two entries with the records 1 and 2; together with record 0 for the page itself, the table gets
// three ids.
PageModel Entries(const std::string& name) {
    return {"Entries " + name,
            1002,
            {MakeTable(name, {kUInt16, kText, kText},
                       {{Num(1), Txt(""), Txt("a")}, {Num(2), Txt(""), Txt("b")}})}};
}

std::map<int, std::uint32_t> IdsOf(const TableModel& table) {
    std::map<int, std::uint32_t> ids;
    for (const UidModel& uid : table.uids) ids[uid.record] = uid.uid;
    return ids;
}

TEST(UniqueIds, DerivedIdsDependOnNameAndRecordNotOnPosition) {
    HandbookModel first, second;
    first.pages = {Entries("T1"), Entries("T2")};
    // T1 moves from first to last place and a page is put before it, yet its ids must stay the
    // same.
    second.pages = {
        {"Text", 2001, {MakeTable("Intro", {kText}, {{Txt("x")}})}}, Entries("T2"), Entries("T1")};
    AssignUniqueIds(first, {});
    AssignUniqueIds(second, {});
    EXPECT_EQ(IdsOf(first.pages[0].tables[0]), IdsOf(second.pages[2].tables[0]));
    EXPECT_EQ(IdsOf(first.pages[0].tables[0]),
              (std::map<int, std::uint32_t>{{0, DerivedUid("T1", 0, 0)},
                                            {1, DerivedUid("T1", 1, 0)},
                                            {2, DerivedUid("T1", 2, 0)}}));
    // A plain-text page gets an id for its page only.
    EXPECT_EQ(IdsOf(second.pages[0].tables[0]),
              (std::map<int, std::uint32_t>{{0, DerivedUid("Intro", 0, 0)}}));
}

TEST(UniqueIds, FixedIdsWinAndTakenIdsAreDerivedAgain) {
    HandbookModel handbook;
    handbook.pages = {Entries("T1"), Entries("T2")};
    std::uint32_t taken = DerivedUid("T2", 1, 0);
    // The key {0, 1} means record 1 of the first table. It is given the very id that T2 would
    // derive for its own record 1, and the empty value leaves record 2 without an id.
    AssignUniqueIds(handbook, {{{0, 1}, taken}, {{0, 2}, std::nullopt}});
    auto t1 = IdsOf(handbook.pages[0].tables[0]);
    auto t2 = IdsOf(handbook.pages[1].tables[0]);
    EXPECT_EQ(t1[1], taken);
    EXPECT_FALSE(t1.contains(2));
    // Attempt 0 gives an id that is already in use, so attempt 1 supplies it.
    EXPECT_EQ(t2[1], DerivedUid("T2", 1, 1));
}

TEST(UniqueIds, FigureRecordsAreTheirColumnZeroValues) {
    HandbookModel handbook;
    handbook.pages = {
        {"Figures",
         4000,
         {MakeTable("Fig", {kUInt16, kText}, {{Num(3), Txt("a")}, {Num(9), Txt("b")}})}}};
    AssignUniqueIds(handbook, {});
    auto ids = IdsOf(handbook.pages[0].tables[0]);
    // Records 3 and 9 come from column 0, not from row positions 1 and 2; the third id is record 0
    // for the page.
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_TRUE(ids.contains(0) && ids.contains(3) && ids.contains(9));
}

TEST(UniqueIds, BadFixedIdsAreRefused) {
    HandbookModel handbook;
    handbook.pages = {Entries("T1")};
    // Three refusals: an id of zero, one id given to two records, and a key for a table that the
    // handbook does not have.
    EXPECT_THROW(AssignUniqueIds(handbook, {{{0, 1}, 0u}}), std::invalid_argument);
    EXPECT_THROW(AssignUniqueIds(handbook, {{{0, 1}, 5u}, {{0, 2}, 5u}}), std::invalid_argument);
    EXPECT_THROW(AssignUniqueIds(handbook, {{{3, 1}, 5u}}), std::invalid_argument);
}

}  // namespace
}  // namespace vg
