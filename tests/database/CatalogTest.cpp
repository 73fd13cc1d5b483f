/*
 * Tests the catalog side of ContentDatabase: finding tables by name, the page, kind and level of a
 * table, its labels, and the mapping between links and unique ids. CatalogHandbook lays out pages
 * whose table numbers, levels and ids can be worked out by hand, and the tests rely on those
 * numbers. The fixture writes it to disk and opens it anew for each test. Other tests cover
 * look-ups made in the middle of a catalog walk, the remembered last answer, and content without
 * usable id tables.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/TableCursor.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

using test::MakeTable;
using test::Num;
using test::Txt;

// Pages: "Single" (table 0, kind 2001), ten filler tables 1-9 on page 2 (kind 1002), a page of
// three levels (tables 10, 11, 12, kind 1000), and a second kind-2001 page (table 13).
HandbookModel CatalogHandbook() {
    HandbookModel handbook;
    handbook.pages.push_back({"Single", 2001, {MakeTable("Index_01", {kUInt16}, {{Num(1)}})}});
    PageModel fillers{"Fillers", 1002, {}};
    for (int i = 1; i <= 9; ++i) {
        TableModel table = MakeTable("F" + std::to_string(i), {kUInt16}, {{Num(1)}, {Num(2)}});
        // Each pair is a record and its id. For i = 3, record 1 gets 503 and record 2 gets 603, so
        // an id tells both its table and its record.
        table.uids = {{1, 500u + i}, {2, 600u + i}};
        fillers.tables.push_back(table);
    }
    handbook.pages.push_back(fillers);
    PageModel levels{"Three levels — dosing", 1000, {}};
    for (const char* name : {"L1", "L2", "L3"}) levels.tables.push_back(MakeTable(name, {kUInt16}));
    levels.tables[0].labels = "Drug|Adult dose|Paediatric dose";
    levels.tables[0].uids = {{0, 42}};
    handbook.pages.push_back(levels);
    handbook.pages.push_back({"Other", 2001, {MakeTable("Other", {kUInt16})}});
    return handbook;
}

class CatalogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::WriteHandbook(CatalogHandbook(), dir_.Path());
        db_.OpenDatabase(dir_.Path());
    }
    test::TempDir dir_;
    ContentDatabase db_;
};

TEST_F(CatalogTest, FindTableIgnoresLetterCase) {
    EXPECT_EQ(db_.FindTable("Index_01"), 0);
    EXPECT_EQ(db_.FindTable("INDEX_01"), 0);
    EXPECT_EQ(db_.FindTable("l2"), 11);
    // The fixture's own 14 tables take numbers 0 to 13, so the first one added for the ids is 14.
    EXPECT_EQ(db_.FindTable("EBook_Link2uID"), 14);
    EXPECT_EQ(db_.FindTable("Index_0"), -1);
    EXPECT_EQ(db_.FindTable(""), -1);
}

TEST_F(CatalogTest, PagesKindsTitlesAndLevels) {
    EXPECT_EQ(db_.PageKind(0), 2001);
    EXPECT_EQ(db_.PageKind(5), 1002);
    EXPECT_EQ(db_.PageTitle(11), "Three levels — dosing");
    // The length is in bytes, not characters: the dash takes three bytes in UTF-8, so 21
    // characters give 23.
    EXPECT_EQ(db_.PageTitleLength(11),
              static_cast<int>(std::string("Three levels — dosing").size()));
    EXPECT_GE(db_.MaxPageTitleLength(), db_.PageTitleLength(11));
    EXPECT_EQ(db_.PageOfTable(12), 2);
    for (int table : {10, 11, 12}) {
        // Levels count from 1 within a page: table 10 is level 1 and table 12 is level 3. All
        // three report the page's full count.
        EXPECT_EQ(db_.TableLevel(table), table - 9);
        EXPECT_EQ(db_.LevelCount(table), 3);
    }
    EXPECT_EQ(db_.LevelCount(0), 1);
    // Tables 0 and 13 both have kind 2001; the lower number wins.
    EXPECT_EQ(db_.FirstTableOfKind(2001), 0);
    EXPECT_EQ(db_.FirstTableOfKind(1000), 10);
    EXPECT_EQ(db_.FirstTableOfKind(4000), -1);
}

TEST_F(CatalogTest, TablesWithoutAPageGiveKindZeroAndEmptyAnswers) {
    // The page info and catalog tables exist but belong to no page, while the last two numbers lie
    // past the end. Both cases answer 0.
    for (int table :
         {db_.PageInfoTable(), db_.CatalogTable(), db_.TableCount(), db_.TableCount() + 50}) {
        EXPECT_EQ(db_.PageKind(table), 0) << table;
    }
    for (int table : {db_.TableCount(), 1000, -1}) {
        EXPECT_EQ(db_.PageTitle(table), "") << table;
        EXPECT_EQ(db_.TableLevel(table), 0) << table;
        EXPECT_EQ(db_.LevelCount(table), 0) << table;
    }
}

TEST_F(CatalogTest, LookUpsNestedInsideACatalogWalkLeaveTheWalkWhereItWas) {
    // The answers each look-up gives on its own.
    std::vector<std::tuple<int, int, int, int>> alone;
    // These reference answers are taken with no outer walk open. Only table 13 has the title
    // "Other", so the name searched for changes at that row.
    for (int table = 0; table < db_.TableCount(); ++table)
        alone.emplace_back(db_.TableLevel(table), db_.LevelCount(table), db_.PageKind(table),
                           db_.FindTable(db_.PageTitle(table) == "Other" ? "l3" : "F9"));

    // The same look-ups, each made while another look-up's walk of the catalog is under way:
    // a name search, then the level walks of the page of every table.
    std::vector<std::tuple<int, int, int, int>> nested;
    std::string name = "Other";
    TableCursor catalog(db_, db_.CatalogTable());
    for (int row = catalog.FirstRow(); row >= 0; row = catalog.NextRow()) {
        // Catalog rows match table numbers, and nested holds one entry per finished row. If a
        // look-up moved the outer cursor, its row would no longer equal that size.
        EXPECT_EQ(catalog.CurrentRow(), static_cast<int>(nested.size()));
        nested.emplace_back(db_.TableLevel(row), db_.LevelCount(row), db_.PageKind(row),
                            db_.FindTable(db_.PageTitle(row) == "Other" ? "l3" : "F9"));
        EXPECT_EQ(db_.FindTable(name), 13) << "a name search after a nested level walk";
        EXPECT_EQ(db_.TableLevel(12), 3);
        EXPECT_EQ(db_.LevelCount(11), 3);
    }
    EXPECT_EQ(nested, alone);
}

TEST_F(CatalogTest, TableLabelSkipsTheTextBeforeTheFirstBar) {
    // Label 0 is the part after the first bar, so "Drug" cannot be reached. The whole label text
    // is 31 bytes long, which is the lower limit checked below.
    EXPECT_EQ(db_.TableLabel(10, 0), "Adult dose");
    EXPECT_EQ(db_.TableLabel(10, 1), "Paediatric dose");
    EXPECT_EQ(db_.TableLabel(10, 2), "");
    EXPECT_EQ(db_.TableLabel(10, -1), "");
    EXPECT_GE(db_.MaxTableLabelsLength(), 31);
}

TEST_F(CatalogTest, UniqueIdsMapBothWays) {
    std::uint32_t uid = 0;
    // The field number in a link is the table number plus one, so field 1 is table 0, which was
    // given no ids.
    EXPECT_FALSE(db_.LinkToUid(uid, 0, 1)) << "the home page has no id";
    for (int table = 1; table <= 9; ++table) {
        for (int record : {1, 2}) {
            ASSERT_TRUE(db_.LinkToUid(uid, table + 1, record));
            // Table 3, record 2 is asked for as field 4, record 2 and gives 603; looking up 603
            // must lead back to the same field and record.
            EXPECT_EQ(uid, (record == 1 ? 500u : 600u) + table);
            int field = 0, back = 0;
            ASSERT_TRUE(db_.UidToLink(field, back, uid));
            EXPECT_EQ(field, table + 1);
            EXPECT_EQ(back, record);
        }
    }
    EXPECT_TRUE(db_.LinkToUid(uid, 11, 0));
    EXPECT_EQ(uid, 42u);
    EXPECT_FALSE(db_.LinkToUid(uid, 2, 3));
    EXPECT_FALSE(db_.LinkToUid(uid, 200, 1));
    int field = 0, record = 0;
    // 43 lies just above the existing id 42, while 0 and 0xFFFFFFFF lie below and above all the
    // ids, which run from 42 to 609.
    EXPECT_FALSE(db_.UidToLink(field, record, 43));
    EXPECT_FALSE(db_.UidToLink(field, record, 0));
    EXPECT_FALSE(db_.UidToLink(field, record, 0xFFFFFFFF));
}

TEST_F(CatalogTest, LinkToUidRemembersItsLastAnswerButNotFailures) {
    std::uint32_t uid = 0;
    ASSERT_TRUE(db_.LinkToUid(uid, 3, 2));
    // CellReads counts cell accesses, so an unchanged count shows that the repeated look-up was
    // answered from memory. Field 3 is table 2, hence id 602 for record 2.
    std::uint64_t reads = db_.CellReads();
    ASSERT_TRUE(db_.LinkToUid(uid, 3, 2));
    EXPECT_EQ(db_.CellReads(), reads);
    EXPECT_EQ(uid, 602u);
    EXPECT_FALSE(db_.LinkToUid(uid, 3, 9));
    // The count is taken again because the failed look-up may itself have read cells.
    reads = db_.CellReads();
    ASSERT_TRUE(db_.LinkToUid(uid, 3, 2));
    EXPECT_EQ(db_.CellReads(), reads) << "a failed look-up keeps the cached place";
}

TEST(CatalogWithoutIds, LookUpsFailWhenATableIsMissingOrEmpty) {
    test::TempDir dir;
    test::WriteHandbook(CatalogHandbook(), dir.Path());
    // Rename "EBook_uID2LinkIx" in the texts so the catalog no longer names it.
    std::filesystem::path strings = dir / "Strings.pdb";
    std::string bytes;
    {
        std::ifstream in(strings, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The new name is also 16 characters long, so the texts after it keep their positions. If the
    // name were not found, replace would throw and the test would fail here.
    bytes.replace(bytes.find("EBook_uID2LinkIx"), 16, "EBook_uID2LinkIy");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the database is opened.
    std::ofstream(strings, std::ios::binary | std::ios::trunc) << bytes;
    ContentDatabase db;
    db.OpenDatabase(dir.Path());
    std::uint32_t uid = 0;
    int field = 0, record = 0;
    // Only one table's name was changed, yet look-ups in both directions must fail.
    EXPECT_FALSE(db.LinkToUid(uid, 3, 2));
    EXPECT_FALSE(db.UidToLink(field, record, 602));

    HandbookModel noIds;
    noIds.pages.push_back({"Page", 2001, {MakeTable("Only", {kUInt16}, {{Num(1)}})}});
    test::WriteHandbook(noIds, dir.Path());
    // The same object is opened again on content without ids, so nothing kept from the earlier
    // content may answer.
    db.OpenDatabase(dir.Path());
    EXPECT_FALSE(db.LinkToUid(uid, 1, 0));
    EXPECT_FALSE(db.UidToLink(field, record, 0));
}

}  // namespace
}  // namespace vg
