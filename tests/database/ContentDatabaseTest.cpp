#include <gtest/gtest.h>

#include <fstream>

#include "authoring/PdbWriter.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/TableReader.h"
#include "support/ContentWalk.h"
#include "support/FileBytes.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

using test::MakeTable;
using test::Num;
using test::Txt;

using test::ReadFile;
using test::WriteFile;

// A PDB container of the given records (the header's other fields zero).
std::string Container(const std::vector<std::string>& records) {
    // The record count fills the last two of the 78 header bytes, high byte first, so the entries
    // start right after it.
    std::string out(78, '\0');
    out[76] = static_cast<char>(records.size() >> 8);
    out[77] = static_cast<char>(records.size() & 0xFF);
    // Contents start behind the header and all the 8-byte entries. For three records of 5, 6 and
    // 70000 bytes the offsets are 78 + 24 = 102, then 107 and 113.
    std::uint32_t offset = 78 + 8 * records.size();
    for (const auto& record : records) {
        for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>(offset >> shift));
        // Four more bytes complete the 8-byte entry that the first offset counts on.
        out.append(4, '\0');
        offset += record.size();
    }
    for (const auto& record : records) out += record;
    return out;
}

class ContentDatabaseTest : public ::testing::Test {
  protected:
    void Open(const HandbookModel& handbook) {
        test::WriteHandbook(handbook, dir_.Path());
        db_.OpenDatabase(dir_.Path());
    }
    test::TempDir dir_;
    ContentDatabase db_;
};

TEST_F(ContentDatabaseTest, TableNumbersFollowTheStructureRecordCount) {
    Open(test::DemoHandbook());
    // Four content tables, then the two unique-id tables, page-info and catalog.
    EXPECT_EQ(db_.TableCount(), 8);
    // Page-info and catalog are the last two of the 8 records, at count - 2 and count - 1.
    EXPECT_EQ(db_.PageInfoTable(), 6);
    EXPECT_EQ(db_.CatalogTable(), 7);
    EXPECT_EQ(db_.ReadDatabaseName(), "VantrelGuide Database by ZELMOR");
    EXPECT_TRUE(db_.IsValid());
}

TEST_F(ContentDatabaseTest, DatabaseNameNeedsAllThreeFilesAndStopsAtThirtyTwoBytes) {
    HandbookModel handbook = test::DemoHandbook();
    handbook.name = std::string(40, 'N');  // longer than the field: cut to 32 bytes, no NUL
    Open(handbook);
    EXPECT_EQ(db_.ReadDatabaseName(), std::string(31, 'N'));  // the writer keeps a NUL
    std::string data = ReadFile(dir_ / "Data.pdb");
    // The same number of bytes goes back in, so no record shifts. With no NUL among the 32 bytes
    // the reader has to stop at the end of the field by itself.
    data.replace(0, 32, std::string(32, 'X'));
    WriteFile(dir_ / "Data.pdb", data);
    db_.OpenDatabase(dir_.Path());
    EXPECT_EQ(db_.ReadDatabaseName(), std::string(32, 'X'));

    // The name itself lies in Data.pdb, yet one absent file is enough to empty it and to make the
    // database invalid.
    std::filesystem::remove(dir_ / "Strings.pdb");
    db_.OpenDatabase(dir_.Path());
    EXPECT_EQ(db_.ReadDatabaseName(), "");
    EXPECT_FALSE(db_.IsValid());
}

TEST_F(ContentDatabaseTest, ShortFilesAreAbsent) {
    Open(test::DemoHandbook());
    // One byte less than the header: the low byte of the record count, at offset 77, is missing.
    WriteFile(dir_ / "Struct.pdb", std::string(77, '\0'));
    db_.OpenDatabase(dir_.Path());
    EXPECT_EQ(db_.ReadDatabaseName(), "");
    EXPECT_EQ(db_.TableCount(), 0);
}

TEST_F(ContentDatabaseTest, DescriptorsAreReadFromAfterTheRecordListWhateverItSays) {
    Open(test::DemoHandbook());
    std::string structure = ReadFile(dir_ / "Struct.pdb");
    // Scramble every record offset of the list: the reader must not use them.
    for (std::size_t entry = 78; entry < 78 + 8 * 8; entry += 8)
        structure.replace(entry, 4, "\xFF\xFF\xFF\xFF");
    WriteFile(dir_ / "Struct.pdb", structure);
    db_.OpenDatabase(dir_.Path());
    // Table 1 is reached by stepping over the descriptor of table 0, so the right row count shows
    // that the walk starts at 78 + 8 * 8 = 142, where the eight entries end.
    TableReader agents(db_, 1);
    ASSERT_EQ(agents.RowCount(), 4u);
    std::string name;
    // After the destination come the column, then the row.
    ASSERT_TRUE(agents.ReadCell(name, 2, 2));
    EXPECT_EQ(name, "Cefazolin");
}

TEST_F(ContentDatabaseTest, MissingTableHasNoRowsAndNoColumns) {
    Open(test::DemoHandbook());
    // A number past the 8 tables is handed back in a descriptor that is otherwise empty.
    TableDescriptor descriptor = db_.ReadTableDescriptor(500);
    EXPECT_EQ(descriptor.tableNumber, 500);
    EXPECT_EQ(descriptor.rowCount, 0u);
    EXPECT_TRUE(descriptor.columns.empty());
}

TEST_F(ContentDatabaseTest, TextLengthsComeFromTheNextRecordOrTheFileSize) {
    Open(test::DemoHandbook());
    // Replace the texts: the last one is 70 000 bytes, whose 16-bit length is 4 464.
    WriteFile(dir_ / "Strings.pdb", Container({"first", "second", std::string(70000, 'x')}));
    db_.OpenDatabase(dir_.Path());
    EXPECT_EQ(db_.StringCount(), 3);
    EXPECT_EQ(db_.ReadText(0), "first");
    // Record 2 starts at 113 and record 1 at 107, which leaves 6 bytes. The last record has no
    // successor, so it ends with the file: 70113 - 113 = 70000, of which 16 bits keep 70000 -
    // 65536 = 4464.
    EXPECT_EQ(db_.TextLength(1), 6);
    EXPECT_EQ(db_.TextLength(2), 4464);
    EXPECT_EQ(db_.ReadText(2), std::string(4464, 'x'));
    EXPECT_EQ(db_.ReadText(kNoText), "");
    EXPECT_EQ(db_.TextLength(kNoText), 0);
    EXPECT_EQ(db_.ReadText(3), "");  // beyond the record list
}

TEST_F(ContentDatabaseTest, PrefixBytesPrecedeTheRowsAndAreNotCountedInTheRowSize) {
    HandbookModel handbook;
    TableModel table =
        MakeTable("Prefixed", {kUInt16, kText, kUInt8},
                  {{Num(0x1111), Txt("alpha"), Num(7)}, {Num(0x2222), Txt("beta"), Num(9)}});
    // The two prefixed columns differ in size, 2 bytes and 1, yet add 3 bytes each, once per table
    // and not per row.
    table.columns[0].prefixed = table.columns[2].prefixed = true;
    handbook.pages = {{"Page", 1002, {table}}};
    Open(handbook);

    // Row size 2 + 3 + 1 = 6; two prefixed columns put 6 bytes before row 0.
    std::string data = ReadFile(dir_ / "Data.pdb");
    // The descriptor holds a record number; DataRecordOffset turns it into a position in Data.pdb.
    std::uint32_t record = db_.DataRecordOffset(db_.ReadTableDescriptor(0).dataRecord);
    EXPECT_EQ(data.substr(record + 6 + 1 * 6, 2), "\x22\x22");
    // The last column follows 2 bytes of number and 3 bytes of text reference, hence the 5.
    EXPECT_EQ(static_cast<unsigned char>(data[record + 6 + 1 * 6 + 5]), 9);

    TableReader reader(db_, 0);
    std::int64_t number = 0;
    std::string text;
    EXPECT_TRUE(reader.ReadCell(number, 0, 1));
    EXPECT_EQ(number, 0x2222);
    EXPECT_TRUE(reader.ReadCell(text, 1, 1));
    EXPECT_EQ(text, "beta");
    EXPECT_EQ(reader.CellLength(1, 0), 5);
}

TEST_F(ContentDatabaseTest, MoreThan65535TextsStayReadable) {
    HandbookModel handbook;
    TableModel table = MakeTable("Many", {kText});
    for (int i = 0; i < 70000; ++i) table.rows.push_back({Txt("entry " + std::to_string(i))});
    handbook.pages = {{"Page", 1006, {table}}};
    Open(handbook);
    EXPECT_GT(db_.StringCount(), 70000);
    TableReader reader(db_, 0);
    std::string text;
    // A text number cut to 16 bits would lead to an entry 65536 places too early. Row 12 then
    // shows that low numbers still resolve.
    ASSERT_TRUE(reader.ReadCell(text, 0, 69999));
    EXPECT_EQ(text, "entry 69999");
    ASSERT_TRUE(reader.ReadCell(text, 0, 12));
    EXPECT_EQ(text, "entry 12");
}

TEST_F(ContentDatabaseTest, RowCountsBeyondTheDataFileAreCutToTheRowsItHolds) {
    Open(test::DemoHandbook());
    std::string structure = ReadFile(dir_ / "Struct.pdb");
    // The first descriptor, at 142. Its bytes 8 to 10 hold the row count, and its column entries
    // start at byte 12 with the type.
    std::size_t table0 = 78 + 8 * 8;
    structure.replace(table0 + 8, 3, "\xFF\xFF\xFF");  // table 0 claims 16 777 215 rows
    WriteFile(dir_ / "Struct.pdb", structure);
    db_.OpenDatabase(dir_.Path());
    TableReader reader(db_, 0);
    std::uint64_t dataSize = ReadFile(dir_ / "Data.pdb").size();
    // The bound comes from the size of the whole file, so it rules out rows past the end of the
    // file, not rows past the end of table 0.
    EXPECT_LE(reader.RowCount(), dataSize / 5 + 1);  // rows of 5 bytes from the record on
    std::string text;
    EXPECT_TRUE(reader.ReadCell(text, 1, 1));
    EXPECT_EQ(text, "Cephalosporins");
    EXPECT_EQ(reader.FindRow(CellKey(2), 0), 1);
}

TEST_F(ContentDatabaseTest, AColumnOfUnknownTypeLeavesTheTableWithoutRows) {
    Open(test::DemoHandbook());
    std::string structure = ReadFile(dir_ / "Struct.pdb");
    std::size_t table0 = 78 + 8 * 8;
    structure.replace(table0 + 8, 3, "\xFF\xFF\xFF");  // 16 777 215 rows ...
    structure[table0 + 12] = 0x05;                     // ... and column 0 of type 5: size 0
    WriteFile(dir_ / "Struct.pdb", structure);
    db_.OpenDatabase(dir_.Path());
    TableReader reader(db_, 0);
    // A column without a size leaves no readable row, so the claimed count drops to 0 while the
    // column count stays.
    EXPECT_EQ(reader.RowCount(), 0u);
    EXPECT_EQ(reader.ColumnCount(), 2);
    EXPECT_EQ(reader.FindRow(CellKey(1), 1), -1);
}

TEST_F(ContentDatabaseTest, ContentFilesCutShortOrOverwrittenUnderAnOpenDatabaseReadAsZeros) {
    Open(test::DemoHandbook());
    TableReader agents(db_, 1);
    std::string text;
    ASSERT_TRUE(agents.ReadCell(text, 2, 2));
    EXPECT_EQ(text, "Cefazolin");
    // Cut short and overwritten in place, as cp of a smaller edition or truncate do.
    std::filesystem::resize_file(dir_ / "Data.pdb", 80);
    {
        std::ofstream strings(dir_ / "Strings.pdb", std::ios::binary | std::ios::in);
        strings.seekp(0);
        strings << std::string(100, 'x');
    }
    std::filesystem::resize_file(dir_ / "Strings.pdb", 100);
    // The table keeps the rows it had; their cells now lie past the end of Data.pdb.
    ASSERT_TRUE(agents.ReadCell(text, 2, 2));
    EXPECT_EQ(text, "");
    std::int64_t number = -1;
    ASSERT_TRUE(agents.ReadCell(number, 0, 2));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(db_.PageTitle(0), "");
    EXPECT_EQ(db_.FindTable("Key_01"), -1);
    test::ReadEverything(db_);
}

// Each case cuts Strings.pdb (header 0-77, list 78-101, texts "first" 102-106, "second"
// 107-112, "third" 113-117) under the open database at one of its boundaries or inside a part:
// a text reads as far as the file now holds it.
TEST_F(ContentDatabaseTest, TextsCutShortUnderAnOpenDatabaseReadAsFarAsTheFileGoes) {
    struct Case {
        std::uint64_t cut;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {118, {"first", "second", "third"}},  // the whole file
        {117, {"first", "second", "thir"}},   // inside the last text, which ends at the file's end
        {113, {"first", "second", ""}},       // between two texts
        {110, {"first", "sec", ""}},
        {107, {"first", "", ""}},
        {102, {"", "", ""}},  // after the record list
        {98, {"", "", ""}},   // inside the last list entry
        {80, {"", "", ""}},   // inside the first list entry
        {78, {"", "", ""}},   // the header alone
        {40, {"", "", ""}},   // inside the header
        {0, {"", "", ""}},
    };
    const std::string strings = Container({"first", "second", "third"});
    ASSERT_EQ(strings.size(), 118u);
    for (const Case& c : cases) {
        SCOPED_TRACE("cut at " + std::to_string(c.cut));
        test::WriteHandbook(test::DemoHandbook(), dir_.Path());
        WriteFile(dir_ / "Strings.pdb", strings);
        db_.OpenDatabase(dir_.Path());
        std::filesystem::resize_file(dir_ / "Strings.pdb", c.cut);
        for (std::uint32_t s = 0; s < 3; ++s) EXPECT_EQ(db_.ReadText(s), c.texts[s]) << s;
    }
}

// Each case cuts Data.pdb under the open database inside or between the two UInt32 cells of a
// table: the bytes the file still holds are read, the rest as zeros.
TEST_F(ContentDatabaseTest, CellsCutShortUnderAnOpenDatabaseReadTheirMissingBytesAsZeros) {
    struct Case {
        std::uint64_t cutInRows;
        std::int64_t first, second;
    };
    const Case cases[] = {
        {8, 0x11223344, 0x55667788}, {7, 0x11223344, 0x55667700}, {5, 0x11223344, 0x55000000},
        {4, 0x11223344, 0},          {2, 0x11220000, 0},          {0, 0, 0},
    };
    HandbookModel handbook;
    handbook.pages = {
        {"Page", 1002, {MakeTable("Numbers", {kUInt32}, {{Num(0x11223344)}, {Num(0x55667788)}})}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cut " + std::to_string(c.cutInRows) + " bytes into the rows");
        Open(handbook);
        TableReader numbers(db_, 0);
        ASSERT_EQ(numbers.RowCount(), 2u);
        std::uint64_t rows = db_.DataRecordOffset(db_.ReadTableDescriptor(0).dataRecord);
        std::filesystem::resize_file(dir_ / "Data.pdb", rows + c.cutInRows);
        std::int64_t first = -1, second = -1;
        ASSERT_TRUE(numbers.ReadCell(first, 0, 0));
        ASSERT_TRUE(numbers.ReadCell(second, 0, 1));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

}  // namespace
}  // namespace vg
