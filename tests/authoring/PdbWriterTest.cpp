/*
 * Writes handbook models to disk and reads them back through ContentDatabase and TableReader,
 * comparing each cell with the model. PdbWriter::Build turns a model into file contents in memory,
 * so the tests on shared texts and on models that cannot be stored need no directory. The last two
 * look at the directory itself: a write either replaces the old handbook and carries the other
 * entries over, or fails and leaves the old one in place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "authoring/PdbWriter.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/TableReader.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

using test::MakeTable;
using test::Num;
using test::Txt;

TEST(PdbWriter, WhatIsWrittenReadsBack) {
    test::TempDir dir;
    HandbookModel handbook = test::DemoHandbook();
    test::WriteHandbook(handbook, dir.Path());
    ContentDatabase db;
    db.OpenDatabase(dir.Path());
    ASSERT_TRUE(db.IsValid());

    // The database numbers tables through all pages, so the counter sits outside the page loop and
    // goes up once a table.
    int table = 0;
    for (const PageModel& page : handbook.pages) {
        for (const TableModel& model : page.tables) {
            EXPECT_EQ(db.FindTable(model.name), table);
            EXPECT_EQ(db.PageKind(table), page.kind);
            EXPECT_EQ(db.PageTitle(table), page.title);
            TableReader reader(db, table);
            // ASSERT, because the loops below index the model by these counts.
            ASSERT_EQ(reader.RowCount(), model.rows.size());
            ASSERT_EQ(reader.ColumnCount(), static_cast<int>(model.columns.size()));
            for (int column = 0; column < reader.ColumnCount(); ++column) {
                EXPECT_EQ(reader.ColumnType(column), model.columns[column].type);
                EXPECT_EQ(reader.ColumnLabel(column), model.columns[column].label);
            }
            for (std::size_t row = 0; row < model.rows.size(); ++row) {
                for (int column = 0; column < reader.ColumnCount(); ++column) {
                    const CellValue& expected = model.rows[row][column];
                    if (reader.ColumnType(column) == kText) {
                        std::string text;
                        ASSERT_TRUE(reader.ReadCell(text, column, static_cast<int>(row)));
                        // Text that is absent and text that is empty both read as an empty string,
                        // so this comparison cannot tell them apart.
                        EXPECT_EQ(text, std::holds_alternative<NoText>(expected)
                                            ? std::string()
                                            : std::get<std::string>(expected));
                    } else {
                        std::int64_t number = 0;
                        ASSERT_TRUE(reader.ReadCell(number, column, static_cast<int>(row)));
                        EXPECT_EQ(number, std::get<std::int64_t>(expected));
                    }
                }
            }
            for (const UidModel& uid : model.uids) {
                std::uint32_t found = 0;
                // LinkToUid counts tables from 1, hence table + 1.
                EXPECT_TRUE(db.LinkToUid(found, table + 1, uid.record));
                EXPECT_EQ(found, uid.uid);
            }
            ++table;
        }
    }
    EXPECT_EQ(db.TableLabel(1, 0), "Id");
}

TEST(PdbWriter, EqualTextsAreStoredOnce) {
    HandbookModel handbook;
    // "Same" is the page title, the table name and three of the four cells, and still may occur
    // once in the texts. Searching on from at + 1 would find a second copy wherever it lay.
    handbook.pages.push_back({"Same",
                              2001,
                              {MakeTable("Same", {kText, kText},
                                         {{Txt("Same"), Txt("Same")}, {Txt("Same"), Txt("x")}})}});
    ContentFiles files = PdbWriter::Build(handbook);
    std::size_t count = 0;
    for (std::size_t at = files.strings.find("Same"); at != std::string::npos;
         at = files.strings.find("Same", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
}

TEST(PdbWriter, RejectsWhatCannotBeStored) {
    struct Case {
        const char* what;
        TableModel table;
    };
    TableModel duplicateUid = MakeTable("Dup", {kUInt16}, {{Num(1)}, {Num(2)}});
    // Pairs of record and id: here records 1 and 2 share id 7, and in the next table record 1 has
    // both 7 and 8. Either would make the lookup between places and ids ambiguous.
    duplicateUid.uids = {{1, 7}, {2, 7}};
    TableModel duplicatePlace = MakeTable("Place", {kUInt16}, {{Num(1)}});
    duplicatePlace.uids = {{1, 7}, {1, 8}};
    // Each table breaks one rule. The numbers lie outside their types: UInt8 ends at 255, Int16
    // begins at -32768 and UInt32 has no negative values.
    const Case cases[] = {
        {"short row", MakeTable("T", {kUInt16, kText}, {{Num(1)}})},
        {"text in a number column", MakeTable("T", {kUInt16}, {{Txt("1")}})},
        {"number in a text column", MakeTable("T", {kText}, {{Num(1)}})},
        {"UInt8 out of range", MakeTable("T", {kUInt8}, {{Num(256)}})},
        {"Int16 out of range", MakeTable("T", {kInt16}, {{Num(-40000)}})},
        {"negative UInt32", MakeTable("T", {kUInt32}, {{Num(-1)}})},
        {"unknown type", MakeTable("T", {5}, {})},
        {"text too long", MakeTable("T", {kText}, {{Txt(std::string(70000, 'x'))}})},
        {"one id for two places", duplicateUid},
        {"two ids for one place", duplicatePlace},
    };
    for (const Case& c : cases) {
        // A handbook of its own for each case, so that the exception can come from that table
        // alone.
        HandbookModel handbook;
        handbook.pages.push_back({"Page", 2001, {c.table}});
        EXPECT_THROW(PdbWriter::Build(handbook), std::invalid_argument) << c.what;
    }
}

TEST(PdbWriter, AFailedWriteLeavesTheOldHandbook) {
    test::TempDir dir;
    std::filesystem::path content = dir / "content";
    test::WriteHandbook(test::DemoHandbook(), content);
    // A directory of its own inside the content directory cannot be carried over into the new one.
    std::filesystem::create_directory(content / "sub");
    // This model has a name and no pages. It must fail with std::runtime_error, the error of
    // writing, and not with the std::invalid_argument that Build throws for a bad model.
    HandbookModel other;
    other.name = "Another";
    EXPECT_THROW(test::WriteHandbook(other, content), std::runtime_error);
    ContentDatabase db;
    db.OpenDatabase(content);
    EXPECT_TRUE(db.IsValid());
    // The new model has no tables, so finding T1_02 at its old number shows that the old database
    // is still there.
    EXPECT_EQ(db.FindTable("T1_02"), 1);
    // A default-constructed directory_iterator is the end, so this counts entries: content and
    // nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "nothing is left beside the content directory";
}

TEST(PdbWriter, WritingSwapsInANewDirectoryThatKeepsEverythingElse) {
    test::TempDir dir;
    std::filesystem::path content = dir / "content";
    test::WriteHandbook(test::DemoHandbook(), content);
    // The writer does not produce this file or the link below, so both have to be carried over
    // from the old directory.
    std::ofstream(content / "bookmarks.vsd", std::ios::binary) << "user data";
    std::filesystem::create_symlink("Data.pdb", content / "link");
    HandbookModel other = test::DemoHandbook();
    other.name = "Another";
    test::WriteHandbook(other, content);
    ContentDatabase db;
    db.OpenDatabase(content);
    EXPECT_EQ(db.ReadDatabaseName(), "Another");
    std::ifstream bookmarks(content / "bookmarks.vsd", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bookmarks), {}), "user data");
    // read_symlink gives the stored target without following it. The entry must still be a link
    // with the same relative text, which then leads to the new Data.pdb; a copy of the old file
    // would make this throw.
    EXPECT_EQ(std::filesystem::read_symlink(content / "link"), "Data.pdb");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "no temporary directory is left beside it";
    // The three .pdb files, bookmarks.vsd and the link.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(content), {}), 5);
}

}  // namespace
}  // namespace vg
