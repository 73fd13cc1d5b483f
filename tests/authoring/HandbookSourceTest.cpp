/*
 * Packs a small handbook source and reads it back, first through ContentDatabase and TableReader
 * as a reader of the handbook would, then as a HandbookModel. The other tests change that source
 * and expect packing to fail with a message naming the file and the place in it, leaving the
 * target absent or as it was. The last one checks which symbolic links inside a source are
 * followed. Each test starts from its own SourceFixture, a directory it may edit freely.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "authoring/HandbookFiles.h"
#include "authoring/HandbookSource.h"
#include "authoring/ImageStoreLayout.h"
#include "authoring/SourceFixture.h"
#include "authoring/UniqueIds.h"
#include "cli/VgTool.h"
#include "database/CatalogLayout.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/TableReader.h"
#include "text/LinkAddress.h"

namespace vg {
namespace {

// A failed read is recorded and the test goes on with the empty text. EXPECT is needed here, as
// the ASSERT macros return without a value and so work in void functions alone.
std::string TextCell(const TableReader& reader, int column, int row) {
    std::string text;
    EXPECT_TRUE(reader.ReadCell(text, column, row));
    return text;
}

// std::int64_t holds each signed and unsigned 32-bit value unchanged, so one helper serves the
// number columns. A failed read is recorded and gives 0.
std::int64_t NumberCell(const TableReader& reader, int column, int row) {
    std::int64_t number = 0;
    EXPECT_TRUE(reader.ReadCell(number, column, row));
    return number;
}

TEST(HandbookSource, PackedSourceReadsBackAsWritten) {
    test::SourceFixture source;
    test::TempDir out;
    WriteHandbookFiles(ReadHandbookSource(source.Path()), out.Path());
    ContentDatabase db;
    db.OpenDatabase(out.Path());
    ASSERT_TRUE(db.IsValid());

    // These are ASSERTs because the checks below use the table numbers as constants. Tables are
    // numbered through all pages in source order, from 0.
    ASSERT_EQ(db.FindTable("Credits"), 0);
    ASSERT_EQ(db.FindTable("A_01"), 1);
    ASSERT_EQ(db.FindTable("A_02"), 2);
    ASSERT_EQ(db.FindTable("Fig_01"), 3);
    EXPECT_EQ(db.PageTitle(2), "Agents");
    EXPECT_EQ(db.PageKind(2), 1002);
    EXPECT_EQ(db.PageKind(3), 4000);
    EXPECT_EQ(db.LevelCount(1), 2);

    // The text file's last line feed is dropped and "{@}" stands for a literal "{@".
    EXPECT_EQ(TextCell(TableReader(db, 0), 0, 0), "Sample {@text.");

    TableReader agents(db, 2);
    EXPECT_EQ(db.TableLabel(2, 0), "Dose");
    // The catalog is a generated table with a row for each table, so row 2 describes A_02.
    TableReader catalog(db, db.CatalogTable());
    EXPECT_EQ(NumberCell(catalog, kCatalogRole, 2), 5);
    EXPECT_EQ(TextCell(catalog, kCatalogLabels, 2), "Agent|Dose");
    ASSERT_EQ(agents.ColumnCount(), 6);
    // The type byte carries flags beside the type, so single bits are tested here, while
    // ColumnType gives the type alone.
    EXPECT_TRUE(agents.ColumnTypeByte(1) & kKeyFlag);
    EXPECT_TRUE(agents.ColumnTypeByte(2) & kPrefixFlag);
    EXPECT_EQ(agents.ColumnType(5), kInt32);
    EXPECT_EQ(agents.ColumnLabel(3), "Name");
    EXPECT_EQ(agents.ColumnLabel(5), "");
    // The source says {@Credits} here and {@A_02:2#0} in the link two columns on. Addresses count
    // tables from 1, so Credits, table 0, becomes 1 with record 0, and A_02, table 2, becomes 3
    // with record 2 and the part after the # kept as text.
    EXPECT_EQ(TextCell(agents, 2, 0), MakeLinkAddress(1, 0));
    EXPECT_EQ(TextCell(agents, 4, 0),
              "500 mg <A HREF='" + MakeLinkAddress(3, 2, "0") + "'>next</A>");
    // A negative number and one above 65535 show that both the sign and the upper 16 bits survive.
    EXPECT_EQ(NumberCell(agents, 5, 0), -5);
    EXPECT_EQ(NumberCell(agents, 5, 1), 70000);
    EXPECT_EQ(NumberCell(TableReader(db, 3), 0, 0),
              1);  // {"figure": ...} is the figure's number + 1

    // No text and an empty text stay apart.
    HandbookModel back = ReadHandbookFiles(out.Path());
    // The model is needed for this, since a cell without text reads as an empty string through
    // TableReader. Table 1 of page 1 is A_02, table 2 of the database.
    const auto& row = back.pages[1].tables[1].rows[1];
    EXPECT_TRUE(std::holds_alternative<NoText>(row[2]));
    EXPECT_EQ(std::get<std::string>(row[4]), "");

    // Fixed ids, "null" for no id, and derived ids for the other places.
    std::uint32_t uid = 0;
    // The first number is again the table number plus 1, so 2 means A_01. Its source gives 77 to
    // record 0 and null to record 2; record 1 is not mentioned and gets the id derived from table
    // name and record.
    EXPECT_TRUE(db.LinkToUid(uid, 2, 0));
    EXPECT_EQ(uid, 77u);
    EXPECT_TRUE(db.LinkToUid(uid, 2, 1));
    EXPECT_EQ(uid, DerivedUid("A_01", 1, 0));
    EXPECT_FALSE(db.LinkToUid(uid, 2, 2));
    // Derived ids depend on the table's name, not its number: 3, 1 and 4 are A_02, Credits and
    // Fig_01.
    for (auto [field, record, name] :
         {std::tuple{3, 2, "A_02"}, {1, 0, "Credits"}, {4, 1, "Fig_01"}}) {
        EXPECT_TRUE(db.LinkToUid(uid, field, record)) << name;
        EXPECT_EQ(uid, DerivedUid(name, record, 0)) << name;
    }

    ASSERT_EQ(back.figures.size(), 1u);
    EXPECT_EQ(back.figures[0].name, "figures/dot.png");
    EXPECT_EQ(back.figures[0].bytes, test::SamplePicture());
}

// One edit that spoils the good sample: `from` is replaced by `to` in `file`. An edit should break
// a single rule, so that the message can be traced to it.
struct BadSource {
    const char* file;
    const char* from;
    const char* to;
    const char* message;  // what follows the source directory in the message
};

TEST(HandbookSource, BadSourceIsReportedWithFileAndPathAndNothingIsWritten) {
    // Indexes in the messages count from 0, so pages[1].tables[1].rows[0][3] is the fourth cell in
    // the first row of A_02. Errors found after parsing still name the place in the source:
    // 5000000000, for instance, is above Int32's 2147483647 and is reported at its cell.
    const BadSource cases[] = {
        {"pages/agents.json", "[1, 1, \"{@Credits}\"", "[\"abc\", 1, \"{@Credits}\"",
         "pages/agents.json: pages[1].tables[1].rows[0][0]: expected UInt16, got \"abc\""},
        {"pages/agents.json", "\"\", 70000]", "\"\", 5000000000]",
         "pages/agents.json: pages[1].tables[1].rows[1][5]: 5000000000 does not fit Int32"},
        {"pages/agents.json", "\"Amoxicillin\"", "42",
         "pages[1].tables[1].rows[0][3]: expected Text, got 42"},
        {"pages/agents.json", "[2, \"Cephalosporins\"]", "[2]",
         "pages[1].tables[0].rows[1]: the row has 1 cells for 2 columns"},
        {"pages/agents.json", "{\"type\": \"Int32\"}", "{\"type\": \"Integer\"}",
         "pages[1].tables[1].columns[5].type: unknown column type \"Integer\""},
        {"handbook.json", "\"title\": \"Figures\"", "\"titel\": \"Figures\"",
         "handbook.json: pages[2]: unknown key \"titel\""},
        {"pages/agents.json", "{@Credits}", "{@Nowhere}",
         "rows[0][2]: link reference {@Nowhere}: no table named Nowhere"},
        {"pages/agents.json", "{@A_02:2#0}", "{@A_02:2#}",
         "rows[0][4]: malformed link reference {@A_02:2#}"},
        {"pages/agents.json", "{@A_02:2#0}", "{@A_02:70000}", "record 70000 is above 65535"},
        {"pages/agents.json", "\"name\": \"A_02\"", "\"name\": \"A_01\"",
         "pages[1].tables[1].name: the name A_01 is already used at pages[1].tables[0].name"},
        {"pages/agents.json", "\"name\": \"A_02\"", "\"name\": \"Catalog\"",
         "is kept for a table that packing generates"},
        {"handbook.json", "texts/credits.html", "../credits.html",
         "handbook.json: pages[0].tables[0].rows[0][0].file: file names may not leave the "
         "handbook's directory"},
        {"handbook.json", "texts/credits.html", "texts/missing.html",
         "pages[0].tables[0].rows[0][0].file: cannot read"},
        {"handbook.json", "\"pages\": [", "\"pages\": [,", "handbook.json: parse error at line"},
        {"handbook.json", "{\"figure\": \"figures/dot.png\"}",
         "{\"figure\": \"figures/other.png\"}",
         "pages[2].tables[0].rows[0][0].figure: \"figures/other.png\" is not in the handbook's "
         "figures"},
        {"handbook.json", "Database by ZELMOR\"", "Database by ZELMOR and more\"",
         "handbook.json: database: the database name holds at most 31 bytes"},
        {"pages/agents.json", "\"uids\": {\"0\": 77, \"2\": null}",
         "\"uids\": {\"0\": 77, \"1\": 77}",
         "pages[1].tables[0].uids.1: unique id 77 is already given at pages[1].tables[0].uids.0"},
        {"pages/agents.json", "\"uids\": {\"0\": 77, \"2\": null}", "\"uids\": {\"01\": 7}",
         "\"01\" is not a record number from 0 to 65535"},
        {"pages/agents.json", "\"kind\": 1002", "\"kind\": \"1002\"",
         "pages[1].kind: expected a whole number"},
        {"texts/credits.html", "Sample", "\xF0\x9F\x98\x80",
         "texts/credits.html: pages[0].tables[0].rows[0][0]: a character beyond U+FFFF (4-byte "
         "UTF-8) at byte 0"},
        {"figures/dot.png", "\x89PNG", "JUNK",
         "handbook.json: figures[0]: figures/dot.png: not a PNG, JPEG, GIF or BMP file"},
    };
    for (const BadSource& bad : cases) {
        // A fresh source for each case keeps the edits from adding up.
        test::SourceFixture source;
        source.Replace(bad.file, bad.from, bad.to);
        test::TempDir parent;
        // The target does not exist before the run, so finding it afterwards would mean that the
        // failed pack wrote something.
        std::filesystem::path out = parent / "out";
        std::ostringstream stdout, stderr;
        EXPECT_EQ(RunVgtool({"pack", source.Path().string(), out.string()}, stdout, stderr), 1)
            << bad.message;
        // Joining the source path and the message yields the full path of the file followed by the
        // rest: "pages/agents.json: ..." becomes "<source>/pages/agents.json: ...". A message
        // without ".json: " or ".html: " is a fragment from the middle of a line and is searched
        // for as it stands.
        std::string expected = "vgtool pack: " + (source.Path() / bad.message).string();
        if (std::string(bad.message).find(".json: ") == std::string::npos &&
            std::string(bad.message).find(".html: ") == std::string::npos)
            expected = bad.message;
        EXPECT_NE(stderr.str().find(expected), std::string::npos)
            << "expected: " << expected << "\ngot: " << stderr.str();
        EXPECT_FALSE(std::filesystem::exists(out)) << bad.message;
    }
}

TEST(HandbookSource, FailedPackLeavesThePreviousHandbookUntouched) {
    test::SourceFixture source;
    test::TempDir out;
    std::ostringstream stdout, stderr;
    ASSERT_EQ(RunVgtool({"pack", source.Path().string(), out.Path().string()}, stdout, stderr), 0)
        << stderr.str();
    // Names and sizes are compared, which shows a file that is missing, added or of another
    // length.
    std::map<std::string, std::uintmax_t> before;
    for (const auto& entry : std::filesystem::directory_iterator(out.Path()))
        before[entry.path().filename().string()] = entry.file_size();

    // The unknown link target makes the second pack fail on a source that packed without error
    // before.
    source.Replace("pages/agents.json", "\"Cefazolin\"", "\"Cefazolin {@Nowhere}\"");
    EXPECT_EQ(RunVgtool({"pack", source.Path().string(), out.Path().string()}, stdout, stderr), 1);
    std::map<std::string, std::uintmax_t> after;
    for (const auto& entry : std::filesystem::directory_iterator(out.Path()))
        after[entry.path().filename().string()] = entry.file_size();
    EXPECT_EQ(after, before);
    // The three .pdb files and the two files of the image store. The count also keeps the
    // comparison from passing on two empty maps.
    EXPECT_EQ(before.size(), 5u);
}

TEST(HandbookSource, SymbolicLinksOutOfTheSourceAreRefused) {
    test::SourceFixture source;
    test::TempDir outside;
    // The temporary stream is destroyed at the end of the statement, so the text is on file before
    // the source is read.
    std::ofstream(outside / "secret.html") << "not part of the handbook";
    std::filesystem::remove(source.Path() / "texts" / "credits.html");
    std::filesystem::create_symlink(outside / "secret.html",
                                    source.Path() / "texts" / "credits.html");
    // Caught by hand instead of with EXPECT_THROW so that the message can be checked too: a
    // refusal for another reason, such as an unreadable file, must not pass.
    try {
        ReadHandbookSource(source.Path());
        ADD_FAILURE() << "a link out of the source was followed";
    } catch (const SourceError& error) {
        EXPECT_NE(std::string(error.what()).find("may not leave the handbook's directory"),
                  std::string::npos)
            << error.what();
    }
    // A link that stays inside the source is followed.
    source.Write("texts/real.html", "Sample text.\n");
    // The old link has to go first, as create_symlink fails on a name that exists. The new target
    // is relative and is resolved from the link's own directory, texts.
    std::filesystem::remove(source.Path() / "texts" / "credits.html");
    std::filesystem::create_symlink("real.html", source.Path() / "texts" / "credits.html");
    EXPECT_NO_THROW(ReadHandbookSource(source.Path()));
}

}  // namespace
}  // namespace vg
