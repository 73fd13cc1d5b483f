/*
 * Checks the commands that list and export a user's bookmarks and notes. The helpers at the top
 * build records byte by byte and write them as an index file and a data file, with damaged records
 * among the good ones. The tests then compare the tool's output exactly and confirm that reading a
 * store neither alters its files nor creates new ones. Stores with one or both files absent are
 * built separately, without the fixture.
 */
#include <gtest/gtest.h>

#include "authoring/RecordStoreFiles.h"
#include "cli/VgtoolRun.h"
#include "support/FileBytes.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

using test::Vgtool;

// Gives the value as four bytes, lowest first: 1103 is 0x44F and becomes 4F 04 00 00. The cast
// keeps the low eight bits of each shifted value.
std::string Field(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

// No length is stored for the title; it takes up the rest of the record after the four id bytes.
std::string Bookmark(std::uint32_t id, const std::string& title) {
    return Field(id) + title;
}

// The header is 12 bytes: origin, title length and text length, four bytes each. Both lengths
// count bytes, and the two texts follow without a separator.
std::string NoteRecord(std::uint32_t origin, const std::string& title, const std::string& text) {
    return Field(origin) + Field(static_cast<std::uint32_t>(title.size())) +
           Field(static_cast<std::uint32_t>(text.size())) + title + text;
}

// Writes a store of these records, its last entry pointing past the end of the data file.
void WriteStore(const std::filesystem::path& directory, const std::string& name,
                const std::vector<std::string>& records) {
    RecordStoreFiles files = BuildRecordStore(records);
    unsigned char beyond[kRecordIndexEntrySize];
    // The extra entry starts where the data ends and claims 20 bytes, so none of them exist. A
    // store built from three records therefore lists four, and number 3 is the damaged one.
    EncodeIndexEntry({static_cast<std::uint32_t>(files.data.size()), 20}, beyond);
    files.index.append(reinterpret_cast<const char*>(beyond), sizeof beyond);
    test::WriteFile(directory / (name + ".vsi"), files.index);
    test::WriteFile(directory / (name + ".vsd"), files.data);
}

// Bookmarks and notes with markup, tabs, line breaks and control bytes in their texts, a record
// too short for its header and one beyond the data file.
class UserStoreCommandsTest : public ::testing::Test {
  protected:
    // In both stores record 1 or 2 is cut short: two bytes cannot hold a bookmark's four-byte id,
    // nor five bytes a note's 12-byte header. The five-byte string is built with an explicit
    // length because its leading zero bytes would otherwise end it at once.
    void SetUp() override {
        WriteStore(store_.Path(), "bookmarks",
                   {Bookmark(1103, "Dose <b>&amp;</b>\tnow"), Bookmark(7, "Two\r\nlines \\ end"),
                    "\x01\x02"});
        WriteStore(store_.Path(), "notes",
                   {NoteRecord(1, "Rash <i>", "first\tline\r\nsecond\nthird\x01"),
                    std::string("\0\0\0\0\x05", 5), NoteRecord(0, "Q & 'A' \"x\"", "")});
    }
    std::string Store() const { return store_.Path().string(); }

    test::TempDir store_;
};

TEST_F(UserStoreCommandsTest, ListsEveryRecordEscapedWithoutChangingTheStore) {
    // Index and data are read before the tool runs, so that the comparison at the end can show a
    // change in either file.
    const std::string bookmarks =
        test::ReadFile(store_ / "bookmarks.vsi") + test::ReadFile(store_ / "bookmarks.vsd");
    const std::string notes =
        test::ReadFile(store_ / "notes.vsi") + test::ReadFile(store_ / "notes.vsd");
    // Bookmark ids can be turned into links only when content is given. With this handbook 1103
    // becomes L020003, while 7 has no link and stays "none", as both do without content.
    test::TempDir content;
    test::WriteHandbook(test::DemoHandbook(), content.Path());

    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Tabs, line breaks, backslashes and control bytes are escaped, so a record always fills one
    // line and the tabs between columns stay unambiguous. Markup is left alone. Damaged records
    // keep their number in the list and do not change the status.
    for (const Case& c : {
             Case{{"bookmarks", Store()},
                  "0\t1103\tnone\tDose <b>&amp;</b>\\tnow\n"
                  "1\t7\tnone\tTwo\\r\\nlines \\\\ end\n"
                  "2\tdamaged\n3\tdamaged\n"},
             Case{{"--content", content.Path().string(), "bookmarks", Store()},
                  "0\t1103\tL020003\tDose <b>&amp;</b>\\tnow\n"
                  "1\t7\tnone\tTwo\\r\\nlines \\\\ end\n"
                  "2\tdamaged\n3\tdamaged\n"},
             Case{{"notes", Store()},
                  "0\t1\tRash <i>\tfirst\\tline\\r\\nsecond\\nthird\\x01\n"
                  "1\tdamaged\n"
                  "2\t0\tQ & 'A' \"x\"\t\n"
                  "3\tdamaged\n"},
         }) {
        const test::Outcome run = Vgtool(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.front();
    }
    EXPECT_EQ(test::ReadFile(store_ / "bookmarks.vsi") + test::ReadFile(store_ / "bookmarks.vsd"),
              bookmarks);
    EXPECT_EQ(test::ReadFile(store_ / "notes.vsi") + test::ReadFile(store_ / "notes.vsd"), notes);
    // Two files for each of the two stores; a fifth would mean that a listing had left something
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store_.Path()), {}), 4);
}

TEST_F(UserStoreCommandsTest, ExportsTheReadableNotesAsAPageOrAsText) {
    // In the page, markup characters and quotes become entities, and both \r\n and a lone \n
    // become a single <br>. The tab and the control byte pass through unchanged.
    const std::string page =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Notes</title>\n"
        "</head>\n<body>\n<h1>Notes</h1>\n"
        "<h2>Rash &lt;i&gt;</h2>\n<p>first\tline<br>second<br>third\x01</p>\n"
        "<h2>Q &amp; &#39;A&#39; &quot;x&quot;</h2>\n<p></p>\n"
        "</body>\n</html>\n";
    // The text form escapes nothing and keeps the original line breaks. Each note is its title,
    // its text and an empty line, so the note without text ends in three line breaks.
    const std::string text =
        "Rash <i>\nfirst\tline\r\nsecond\nthird\x01\n\n"
        "Q & 'A' \"x\"\n\n\n";
    test::TempDir out;
    // The extension picks the format whatever its letter case, hence notes.HTM beside notes.html.
    for (const auto& [name, expected] : {std::pair<std::string, std::string>{"notes.html", page},
                                         {"notes.HTM", page},
                                         {"notes.txt", text}}) {
        // The file already exists, so the exact comparison below also shows that an export
        // replaces old content instead of adding to it.
        test::WriteFile(out / name, "an earlier export");
        const test::Outcome run = Vgtool({"export-notes", Store(), (out / name).string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "vgtool: note 1 is damaged and was left out\n"
                  "vgtool: note 3 is damaged and was left out\n");
        EXPECT_EQ(test::ReadFile(out / name), expected) << name;
    }
    // Nothing is left beside the exports.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()), {}), 3);

    // The parent directory does not exist. The export must fail with status 1 and name the path
    // instead of creating the directory.
    const test::Outcome unwritable =
        Vgtool({"export-notes", Store(), (out / "no such directory" / "notes.txt").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("no such directory"), std::string::npos) << unwritable.err;
}

// One file without the other means a broken store and gives status 1. Neither file, even with no
// directory at all, counts as a store with nothing in it and gives status 0 without a message.
TEST(UserStoreCommands, AStoreMissingOneFileIsRefusedAndOneMissingBothIsEmpty) {
    test::TempDir dir;
    test::WriteFile(dir / "bookmarks.vsi", Field(0) + Field(4));
    test::WriteFile(dir / "notes.vsd", NoteRecord(0, "t", "x"));
    const std::string exported = (dir / "out.txt").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string missing;  // the file the message names
    };
    for (const Case& c : {
             Case{{"bookmarks", dir.Path().string()}, 1, "bookmarks.vsd"},
             Case{{"notes", dir.Path().string()}, 1, "notes.vsi"},
             Case{{"export-notes", dir.Path().string(), exported}, 1, "notes.vsi"},
             Case{{"bookmarks", (dir / "none").string()}, 0, ""},
             Case{{"notes", (dir / "none").string()}, 0, ""},
             Case{{"export-notes", (dir / "none").string(), exported}, 0, ""},
         }) {
        const test::Outcome run = Vgtool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[0] << ' ' << c.args[1];
        EXPECT_EQ(run.out, "");
        if (c.missing.empty())
            EXPECT_EQ(run.err, "");
        else
            EXPECT_NE(run.err.find((dir / c.missing).string() + " is missing"), std::string::npos)
                << run.err;
    }
    // Reading an absent store must not create its directory, and neither a refused nor an empty
    // export writes an output file.
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
    EXPECT_FALSE(std::filesystem::exists(exported));
    EXPECT_EQ(test::ReadFile(dir / "bookmarks.vsi"), Field(0) + Field(4));
}

// Covers too few and too many arguments; both give the usage status 64 before a store is needed.
TEST(UserStoreCommands, RefusesAWrongCommandLine) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"bookmarks"}, {"notes", "a", "b"}, {"export-notes", "a"}})
        EXPECT_EQ(Vgtool(args).status, 64) << args[0];
}

}  // namespace
}  // namespace vg
