/*
 * Checks cell reading, comparison and search over one handbook of six tables, which the fixture
 * writes and opens anew for each test. TableReader reads and compares single cells and finds rows
 * by key; TableCursor keeps a current row over the same tables. The tests address a table by its
 * place in SetUp, so the order there must not change. Searched columns have to be sorted, since a
 * search may read only about log2 of the rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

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

// Tables: 0 sorted UInt16 with duplicates, 1 sorted texts, 2 every number type,
// 3 empty, 4 negative Int16 values, 5 a large sorted column.
class TableReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HandbookModel handbook;
        PageModel page{"Readers", 1002, {}};
        page.tables.push_back(MakeTable("Sorted", {kUInt16, kText},
                                        {{Num(1), Txt("a")},
                                         {Num(2), Txt("b")},
                                         {Num(2), Txt("c")},
                                         {Num(2), Txt("d")},
                                         {Num(5), Txt("e")}}));
        // The row without a text comes last and leaves the three names in order at rows 0 to 2.
        page.tables.push_back(MakeTable("Words", {kText, kUInt8},
                                        {{Txt("Amoxicillin"), Num(1)},
                                         {Txt("Cefazolin"), Num(2)},
                                         {Txt("Doxycycline"), Num(3)},
                                         {NoText{}, Num(4)}}));
        // The unsigned values lie above the signed range of their size: 250 taken as a signed byte
        // is -6, and 65000 taken as a signed 16-bit number is -536.
        page.tables.push_back(MakeTable(
            "Numbers", {kUInt8, kInt8, kUInt16, kInt16, kUInt32, kInt32},
            {{Num(250), Num(-5), Num(65000), Num(-300), Num(4000000000), Num(-2000000000)}}));
        page.tables.push_back(MakeTable("Empty", {kUInt16, kText}));
        // Both values lie below 0, so a search for 0 runs off the end of the table.
        page.tables.push_back(MakeTable("Negative", {kInt16}, {{Num(-5)}, {Num(-3)}}));
        // There are 4096 rows, 2 to the power of 12. Row i holds 3 * i, so a key that is no
        // multiple of 3 is absent.
        TableModel large = MakeTable("Large", {kUInt32});
        for (int i = 0; i < 4096; ++i) large.rows.push_back({Num(i * 3)});
        page.tables.push_back(large);
        handbook.pages = {page};
        test::WriteHandbook(handbook, dir_.Path());
        db_.OpenDatabase(dir_.Path());
    }

    test::TempDir dir_;
    ContentDatabase db_;
};

TEST_F(TableReaderTest, ReadsEveryNumberTypeWithItsSign) {
    TableReader reader(db_, 2);
    const std::int64_t expected[] = {250, -5, 65000, -300, 4000000000, -2000000000};
    for (int column = 0; column < 6; ++column) {
        std::int64_t value = 0;
        EXPECT_TRUE(reader.ReadCell(value, column, 0)) << column;
        EXPECT_EQ(value, expected[column]) << column;
        // The length of a number is the byte size of its column type, not the count of its digits.
        EXPECT_EQ(reader.CellLength(column, 0), CellSize(reader.ColumnType(column)));
    }
}

TEST_F(TableReaderTest, RowsOutOfRangeAreNotReadAndLeaveTheDestination) {
    TableReader reader(db_, 0);
    std::int64_t number = 77;
    std::string text = "kept";
    // The table has rows 0 to 4, so 5 is the first one past the end.
    for (int row : {-1, 5, 1000000}) {
        EXPECT_FALSE(reader.ReadCell(number, 0, row));
        EXPECT_FALSE(reader.ReadCell(text, 1, row));
    }
    EXPECT_EQ(number, 77);
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(reader.ReadCell(text, 0, 0)) << "a number column is not read as text";
    EXPECT_FALSE(reader.ReadCell(number, 9, 0)) << "no such column";
}

TEST_F(TableReaderTest, NoTextReadsAsEmptyWithLengthZero) {
    TableReader reader(db_, 1);
    std::string text = "kept";
    // Unlike a row out of range, a missing text counts as read: the call succeeds and empties the
    // destination.
    EXPECT_TRUE(reader.ReadCell(text, 0, 3));
    EXPECT_EQ(text, "");
    EXPECT_EQ(reader.CellLength(0, 3), 0);
    EXPECT_EQ(reader.CellLength(0, 0), 11);
    // The declared width is that of the longest names, Amoxicillin and Doxycycline with 11
    // letters.
    EXPECT_EQ(reader.ColumnWidth(0), 11);
}

TEST_F(TableReaderTest, FindRowReturnsTheFirstEqualRow) {
    struct Case {
        int table;
        int column;
        CellKey key;
        int row;
    };
    // Key 2 stands in rows 1 to 3 and must give 1. Key 0 lies before the stored values, 3 between
    // them and 6 after them. Text keys match in any letter case.
    const Case cases[] = {
        {0, 0, CellKey(2), 1},
        {0, 0, CellKey(3), -1},
        {0, 0, CellKey(5), 4},
        {0, 0, CellKey(0), -1},
        {0, 0, CellKey(1), 0},
        {0, 0, CellKey(6), -1},
        {1, 0, CellKey("cefazolin"), 1},
        {1, 0, CellKey("DOXYCYCLINE"), 2},
        {1, 0, CellKey("Ceph"), -1},
        // An empty table, and a key equal to what an unreadable probe past the end reads:
        // neither may answer with a row that does not exist.
        {3, 0, CellKey(0), -1},
        {3, 1, CellKey(""), -1},
        {4, 0, CellKey(0), -1},
        {4, 0, CellKey(-3), 1},
    };
    for (const Case& c : cases) {
        TableReader reader(db_, c.table);
        EXPECT_EQ(reader.FindRow(c.key, c.column), c.row)
            << "table " << c.table << " key " << c.key.number << c.key.text;
    }
}

TEST_F(TableReaderTest, FindRowReadsAboutLog2CellsPlusTwo) {
    TableReader reader(db_, 5);
    // The first four keys stand in rows 0, 1, 2047 and 4095; 7 falls between 6 and 9 and is
    // absent.
    for (int key : {0, 3, 6141, 12285, 7}) {
        // The counter belongs to the database and keeps running, so only its growth counts. The
        // limit is 12 + 3 = 15 reads, where a scan from the top to key 12285 would need 4096.
        std::uint64_t before = db_.CellReads();
        reader.FindRow(CellKey(key), 0);
        EXPECT_LE(db_.CellReads() - before, static_cast<std::uint64_t>(std::log2(4096) + 3)) << key;
    }
}

TEST_F(TableReaderTest, ComparisonsFollowTheGivenType) {
    // The result places the cell against the key: -1 below, 0 equal, 1 above. The arguments are
    // column, row and key, then optionally a type that replaces the column's own.
    TableReader numbers(db_, 2);
    EXPECT_EQ(numbers.CompareCell(0, 0, CellKey(251)), -1);
    EXPECT_EQ(numbers.CompareCell(0, 0, CellKey(250)), 0);
    EXPECT_EQ(numbers.CompareCell(0, 0, CellKey(5)), 1);
    EXPECT_EQ(numbers.CompareCell(0, 0, CellKey(5), kInt8), -1) << "250 is -6 as a signed byte";
    EXPECT_EQ(numbers.CompareCell(3, 0, CellKey(0)), -1);
    EXPECT_EQ(numbers.CompareCell(2, 0, CellKey(0), 5), -1) << "an unknown type compares below";
    EXPECT_EQ(numbers.CompareCell(0, 9, CellKey(0)), 0) << "an unreadable row counts as zero";

    TableReader words(db_, 1);
    EXPECT_EQ(words.CompareCell(0, 0, CellKey("AMOXICILLIN")), 0);
    // The texts agree up to the key's extra letter, and the shorter one counts as smaller.
    EXPECT_EQ(words.CompareCell(0, 0, CellKey("amoxicillinx")), -1);
    EXPECT_EQ(words.CompareTextPrefix(0, 1, "cef", 3), 0);
    EXPECT_EQ(words.CompareTextPrefix(0, 1, "ceg", 3), -1);
    // The limit of 20 runs past the cell's 9 letters, so the cell ends first and counts as below
    // the key.
    EXPECT_EQ(words.CompareTextPrefix(0, 1, "cefazolinum", 20), -1);
}

TEST_F(TableReaderTest, CursorWalksAndStopsAtMinusOne) {
    TableCursor cursor(db_, 0);
    EXPECT_EQ(cursor.CurrentRow(), 0);
    // The cursor starts on row 0, which is therefore counted before the first step.
    int visited = 1;
    while (cursor.NextRow() >= 0) ++visited;
    EXPECT_EQ(visited, 5);
    EXPECT_EQ(cursor.NextRow(), -1);
    // Seeking also works after the cursor has run off the end. It moves the cursor to the found
    // row, here the last one, so the next step gives -1 again.
    EXPECT_EQ(cursor.SeekRow(CellKey(5), 0), 4);
    std::string text;
    EXPECT_TRUE(cursor.ReadCurrent(text, 1));
    EXPECT_EQ(text, "e");
    EXPECT_EQ(cursor.NextRow(), -1);

    TableCursor empty(db_, 3);
    EXPECT_EQ(empty.CurrentRow(), -1);
    EXPECT_EQ(empty.NextRow(), -1);
}

TEST_F(TableReaderTest, TextLongerThanItsDeclaredWidthIsReturnedWhole) {
    // Patch the declared maximum length of table 1 column 0 (11) down to 2.
    std::filesystem::path path = dir_ / "Struct.pdb";
    std::string structure;
    {
        std::ifstream in(path, std::ios::binary);
        structure.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The record count, high byte first, gives the length of the entry list that precedes the
    // first descriptor.
    std::size_t tableCount =
        static_cast<unsigned char>(structure[76]) << 8 | static_cast<unsigned char>(structure[77]);
    std::size_t table0 = 78 + 8 * tableCount;
    // A descriptor takes 12 bytes plus 6 per column, and its byte 11 is the column count. Table 0
    // has two columns, so table 1 starts 24 bytes after it.
    std::size_t table1 = table0 + 12 + 6 * static_cast<unsigned char>(structure[table0 + 11]);
    // Bytes 1 and 2 of a column entry hold the declared length, high byte first.
    structure[table1 + 12 + 1] = 0;
    structure[table1 + 12 + 2] = 2;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is opened again.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << structure;
    db_.OpenDatabase(dir_.Path());

    TableReader reader(db_, 1);
    EXPECT_EQ(reader.ColumnWidth(0), 2);
    std::string text;
    EXPECT_TRUE(reader.ReadCell(text, 0, 2));
    EXPECT_EQ(text, "Doxycycline");
    // The search compares whole texts too; cut to the declared 2 bytes, no cell would equal the
    // key.
    EXPECT_EQ(reader.FindRow(CellKey("doxycycline"), 0), 2);
}

}  // namespace
}  // namespace vg
