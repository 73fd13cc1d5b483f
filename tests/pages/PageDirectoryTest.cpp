/*
 * Checks the table indexes that PageDirectory hands out once Build has read a database: content
 * tables keep their own index, and the program's pages are numbered on from the last table.
 */
#include <gtest/gtest.h>

#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "pages/PageDirectory.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "text/LinkAddress.h"

namespace vg {
namespace {

TEST(PageDirectory, ProgramPagesFollowTheCatalog) {
    // 116 content tables + 4 generated ones = 120 tables; the catalog is table 119.
    HandbookModel handbook;
    PageModel page{"Many", 1002, {}};
    for (int i = 0; i < 116; ++i)
        page.tables.push_back(test::MakeTable("T" + std::to_string(i), {kUInt16}));
    page.tables[3].name = "Index_01";
    page.tables[7].name = "Notes";  // a content table keeps a program page's name
    handbook.pages = {page};
    test::TempDir dir;
    test::WriteHandbook(handbook, dir.Path());
    ContentDatabase db;
    db.OpenDatabase(dir.Path());
    // The numbers below hold only for this count: tables use indexes 0 to 119, so the first
    // program page gets 120.
    ASSERT_EQ(db.TableCount(), 120);

    PageDirectory directory;
    directory.Build(db);
    EXPECT_EQ(directory.Find("CrClCalculatorResult"), 120);
    EXPECT_EQ(directory.Find("DifferentPlaces"), 121);
    EXPECT_EQ(directory.Find("Bookmarks"), 122);
    EXPECT_EQ(directory.Find("NewNote"), 124);
    // A link holds the index plus one in hexadecimal: 120 + 1 = 121 is 79, and 124 + 1 = 125 is
    // 7d.
    EXPECT_EQ(MakeLinkAddress(*directory.Find("CrClCalculatorResult") + 1, 0), "L790000");
    EXPECT_EQ(MakeLinkAddress(*directory.Find("NewNote") + 1, 0), "L7d0000");
    EXPECT_EQ(directory.Find("Notes"), 7);
    EXPECT_EQ(directory.Find("Index_01"), 3);
    // Names are matched with their case.
    EXPECT_EQ(directory.Find("index_01"), std::nullopt);
    EXPECT_EQ(directory.Find("Catalog"), 119);
    EXPECT_EQ(directory.Find("Missing"), std::nullopt);
}

}  // namespace
}  // namespace vg
