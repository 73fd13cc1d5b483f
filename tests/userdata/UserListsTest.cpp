#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "userdata/BookmarkList.h"
#include "userdata/NoteList.h"

namespace vg {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Writes the lowest byte first whatever the host's byte order, so 0x0a0b0c0d becomes 0d 0c 0b 0a.
std::string Le32(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

// The auto parameter makes this a template that serves bookmark and note lists alike.
std::vector<std::string> Titles(const auto& list) {
    std::vector<std::string> titles;
    for (int row = 0; row < list.RecordCount(); ++row) titles.push_back(list.ItemText(row));
    return titles;
}

TEST(BookmarkList, ARecordIsTheLocationIdThenTheTitle) {
    TempDir dir;
    BookmarkList list(dir.Path());
    ASSERT_FALSE(list.Store().Failed());
    ASSERT_TRUE(list.AddBookmark(0x0a0b0c0d, "Penicillin"));
    EXPECT_EQ(ReadFile(dir / "bookmarks.vsd"), Le32(0x0a0b0c0d) + "Penicillin");
    // Four bytes of id and ten of title; there is no terminator or length field.
    EXPECT_EQ(list.Store().RecordLength(0), 14);
    EXPECT_EQ(list.ItemText(0), "Penicillin");
    EXPECT_EQ(list.LocationId(0), 0x0a0b0c0du);
}

TEST(BookmarkList, APlaceWithoutAnIdOrAlreadyBookmarkedCannotTakeOne) {
    TempDir dir;
    BookmarkList list(dir.Path());
    list.AddBookmark(7, "Seven");
    EXPECT_EQ(list.CanPlaceBookmark(std::nullopt), BookmarkList::Placement::NoLocation);
    // An id of 0 counts as no location, just like a missing one.
    EXPECT_EQ(list.CanPlaceBookmark(0), BookmarkList::Placement::NoLocation);
    EXPECT_EQ(list.CanPlaceBookmark(7), BookmarkList::Placement::Exists);
    EXPECT_EQ(list.CanPlaceBookmark(8), BookmarkList::Placement::Allowed);
    // Titles are compared byte for byte.
    EXPECT_TRUE(list.HasTitle("Seven"));
    EXPECT_FALSE(list.HasTitle("seven"));
    // A prefix of a stored title is not a match.
    EXPECT_FALSE(list.HasTitle("Seve"));
}

TEST(BookmarkList, LongTitlesKeepTheirFirst255BytesAndWholeCharacters) {
    TempDir dir;
    BookmarkList list(dir.Path());
    const std::string ascii(300, 'a');
    // 127 two-byte characters and one more: byte 255 falls inside the last one.
    std::string accented;
    for (int i = 0; i < 128; ++i) accented += "\xc3\xa9";
    list.AddBookmark(1, ascii);
    list.AddBookmark(2, accented);
    EXPECT_EQ(list.ItemText(0), ascii.substr(0, 255));
    EXPECT_EQ(list.ItemText(1), accented.substr(0, 254));
    // A long title typed again is the title already stored, whatever follows its first 255 bytes.
    EXPECT_TRUE(list.HasTitle(ascii));
    EXPECT_TRUE(list.HasTitle(ascii + "b"));
    EXPECT_TRUE(list.HasTitle(accented + "x"));
    EXPECT_FALSE(list.HasTitle(std::string(254, 'a')));
}

TEST(BookmarkList, DeletingCheckedRowsKeepsTheOthersInOrderAndCompactsAtTheEnd) {
    TempDir dir;
    {
        BookmarkList list(dir.Path());
        // Each record is 11 bytes, four of id and seven of title, which the file size at the end
        // relies on.
        for (std::uint32_t id = 1; id <= 5; ++id)
            list.AddBookmark(id, "Title " + std::to_string(id));
        const std::string data = ReadFile(dir / "bookmarks.vsd");
        const std::string index = ReadFile(dir / "bookmarks.vsi");

        // With no row checked the result is empty and neither file changes by a byte.
        EXPECT_TRUE(list.DeleteChecked([](int) { return false; }).empty());
        EXPECT_EQ(ReadFile(dir / "bookmarks.vsi"), index);
        EXPECT_EQ(ReadFile(dir / "bookmarks.vsd"), data);

        // The deleted rows come back highest first, so a caller can remove them one by one from
        // its own list without shifting those still to come.
        EXPECT_EQ(list.DeleteChecked([](int row) { return row == 1 || row == 3; }),
                  (std::vector<int>{3, 1}));
        EXPECT_EQ(Titles(list), (std::vector<std::string>{"Title 1", "Title 3", "Title 5"}));
        // The index shrinks at once to three entries of eight bytes, while the data file keeps all
        // five records until the list is destroyed.
        EXPECT_EQ(std::filesystem::file_size(dir / "bookmarks.vsi"), 24u);
        EXPECT_EQ(ReadFile(dir / "bookmarks.vsd"), data);
    }
    // At the end of the run the data file holds nothing but the three records.
    EXPECT_EQ(std::filesystem::file_size(dir / "bookmarks.vsd"), 3u * 11u);
    BookmarkList again(dir.Path());
    EXPECT_EQ(Titles(again), (std::vector<std::string>{"Title 1", "Title 3", "Title 5"}));
    // The id moves with its title: the fifth bookmark is now row 2.
    EXPECT_EQ(again.LocationId(2), 5u);
}

TEST(NoteList, ANewNoteIsItsOriginTheLengthsTheTitleAndTheText) {
    TempDir dir;
    NoteList list(dir.Path());
    // The header holds the origin, then the byte lengths of title and text: "Doses" is 5 and
    // "Twice a day." is 12.
    const std::string header1 = Le32(1) + Le32(5) + Le32(12);
    const std::string header0 = Le32(0) + Le32(5) + Le32(12);
    // The argument becomes the origin stored with the next new note, here 1 and further down 0.
    list.PrepareNewNote(1);  // the menu command
    ASSERT_EQ(list.SaveNote("Doses", "Twice a day."), NoteList::SaveResult::Stored);
    list.PrepareNewNote(0);  // the notes page's Add
    ASSERT_EQ(list.SaveNote("Doses", "Twice a day."), NoteList::SaveResult::Stored);
    EXPECT_EQ(ReadFile(dir / "notes.vsd"),
              header1 + "Doses" + "Twice a day." + header0 + "Doses" + "Twice a day.");
    // 12 bytes of header, 5 of title and 12 of text.
    EXPECT_EQ(list.Store().RecordLength(0), 29);
    EXPECT_EQ(list.ItemText(1), "Doses");
}

TEST(NoteList, EditingANoteAppendsANewBodyAndKeepsItsOrigin) {
    TempDir dir;
    NoteList list(dir.Path());
    list.PrepareNewNote(1);
    list.SaveNote("Doses", "Twice a day.");
    // EditNote does more than read: it makes row 0 the edited note, so the next SaveNote replaces
    // that record instead of adding one.
    const Note note = list.EditNote(0);
    EXPECT_EQ(note.origin, 1u);
    EXPECT_EQ(note.title, "Doses");
    EXPECT_EQ(note.text, "Twice a day.");
    EXPECT_EQ(list.EditedIndex(), 0);

    ASSERT_EQ(list.SaveNote("Doses", "Three times."), NoteList::SaveResult::Stored);
    // A successful save ends the editing; -1 means that no stored note is being edited.
    EXPECT_EQ(list.EditedIndex(), -1);
    EXPECT_EQ(list.RecordCount(), 1);
    // Still one index entry, so the record was redirected to its new body and not added a second
    // time.
    EXPECT_EQ(std::filesystem::file_size(dir / "notes.vsi"), 8u);
    const std::string data = ReadFile(dir / "notes.vsd");
    // The old body fills the first 29 bytes and stays there; the new one follows it with origin 1
    // carried over.
    EXPECT_EQ(data.substr(29), Le32(1) + Le32(5) + Le32(12) + "Doses" + "Three times.");
    EXPECT_EQ(list.EditNote(0).text, "Three times.");
}

TEST(NoteList, SaveRefusesAnEmptyTitleAndCutsALongOne) {
    TempDir dir;
    NoteList list(dir.Path());
    list.PrepareNewNote(1);
    EXPECT_EQ(list.SaveNote("", "Text without a title"), NoteList::SaveResult::NoTitle);
    EXPECT_EQ(list.RecordCount(), 0);
    // The form still holds the note it held.
    EXPECT_EQ(list.SaveNote(std::string(256, 't'), "Line one\r\nLine two"),
              NoteList::SaveResult::Stored);
    const Note note = list.EditNote(0);
    // The origin comes from the PrepareNewNote call before the refused save, which did not use it
    // up.
    EXPECT_EQ(note.origin, 1u);
    EXPECT_EQ(note.title, std::string(255, 't'));
    EXPECT_EQ(note.text, "Line one\r\nLine two");
}

TEST(NoteList, ANoteNumberPastTheLastStartsANewNote) {
    TempDir dir;
    NoteList list(dir.Path());
    // The list is empty, so row 3 is out of range; that yields an empty note and the state of a
    // new one, not an error.
    const Note note = list.EditNote(3);
    EXPECT_TRUE(note.title.empty());
    EXPECT_EQ(list.EditedIndex(), -1);
    ASSERT_EQ(list.SaveNote("Kept", "What was typed is stored."), NoteList::SaveResult::Stored);
    EXPECT_EQ(Titles(list), std::vector<std::string>{"Kept"});
}

TEST(NoteList, DeletingEveryNoteEmptiesBothFilesByTheEnd) {
    TempDir dir;
    {
        NoteList list(dir.Path());
        for (const char* title : {"One", "Two", "Three"}) {
            list.PrepareNewNote(0);
            list.SaveNote(title, "text");
        }
        list.DeleteChecked([](int) { return true; });
        EXPECT_EQ(list.RecordCount(), 0);
        // The index is empty while the list is still open; the data file is measured only after
        // the list is gone.
        EXPECT_EQ(std::filesystem::file_size(dir / "notes.vsi"), 0u);
    }
    EXPECT_EQ(std::filesystem::file_size(dir / "notes.vsd"), 0u);
}

TEST(UserLists, EverySavedBookmarkAndNoteIsThereAfterARestart) {
    TempDir dir;
    // None of these nested directories exists, so the lists have to create the whole path before
    // they can store anything.
    const std::filesystem::path user = dir / "not" / "there" / "yet";
    {
        BookmarkList bookmarks(user);
        NoteList notes(user);
        bookmarks.AddBookmark(11, "Eleven");
        bookmarks.AddBookmark(12, "Twelve");
        notes.PrepareNewNote(0);
        notes.SaveNote("First", "a");
        notes.PrepareNewNote(1);
        notes.SaveNote("Second", "b\r\nc");
        // Rewriting the first note after the second was stored must not change their order,
        // although its new body is written later.
        notes.EditNote(0);
        notes.SaveNote("First", "changed");
    }
    BookmarkList bookmarks(user);
    NoteList notes(user);
    EXPECT_EQ(Titles(bookmarks), (std::vector<std::string>{"Eleven", "Twelve"}));
    EXPECT_EQ(bookmarks.LocationId(1), 12u);
    EXPECT_EQ(Titles(notes), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(notes.EditNote(0).text, "changed");
    EXPECT_EQ(notes.EditNote(1).text, "b\r\nc");
}

TEST(UserLists, DamagedRecordsReadAsWhatLiesInsideThem) {
    TempDir dir;
    // A bookmark of two bytes; a note whose title length runs far past its end.
    const std::string shortBookmark = "\x01\x02";
    // The record is 17 bytes: 12 of header and 5 of title. The title is limited to the 5 bytes
    // that remain, which leaves none for the text, although its length field says 3.
    const std::string note = Le32(0) + Le32(0xFFFFFFF0) + Le32(3) + "Title";
    // One index entry for a record at the start of the data file: zero, then the length.
    auto index = [](std::uint32_t length) { return Le32(0) + Le32(length); };
    WriteFile(dir / "bookmarks.vsd", shortBookmark);
    WriteFile(dir / "bookmarks.vsi", index(2));
    WriteFile(dir / "notes.vsd", note);
    WriteFile(dir / "notes.vsi", index(static_cast<std::uint32_t>(note.size())));

    BookmarkList bookmarks(dir.Path());
    // An id needs four bytes and the record has two, so there is none and no title either.
    EXPECT_EQ(bookmarks.LocationId(0), std::nullopt);
    EXPECT_EQ(bookmarks.ItemText(0), "");
    // 0x0201 is what the two bytes would make in little-endian order; Allowed shows that they are
    // not taken for an id.
    EXPECT_EQ(bookmarks.CanPlaceBookmark(0x0201), BookmarkList::Placement::Allowed);
    NoteList notes(dir.Path());
    EXPECT_EQ(notes.ItemText(0), "Title");
    const Note read = notes.EditNote(0);
    EXPECT_EQ(read.title, "Title");
    EXPECT_EQ(read.text, "");
}

TEST(UserLists, AHalfPairIsLeftAloneAndStoresNothing) {
    TempDir dir;
    // Only the index exists, without its data file. Its 16 bytes would be two entries, yet the
    // list counts no records.
    WriteFile(dir / "notes.vsi", std::string(16, '\0'));
    {
        NoteList notes(dir.Path());
        EXPECT_EQ(notes.RecordCount(), 0);
        notes.PrepareNewNote(1);
        EXPECT_EQ(notes.SaveNote("Kept in the form", "text"), NoteList::SaveResult::Refused);
        EXPECT_EQ(notes.RecordCount(), 0);
        // The note is still the new one it was, origin and all.
        EXPECT_EQ(notes.EditedIndex(), -1);
        // A refused save can be repeated with the same outcome.
        EXPECT_EQ(notes.SaveNote("Kept in the form", "text"), NoteList::SaveResult::Refused);
    }
    // The lone index keeps its bytes, and no data file is created beside it.
    EXPECT_EQ(ReadFile(dir / "notes.vsi"), std::string(16, '\0'));
    EXPECT_FALSE(std::filesystem::exists(dir / "notes.vsd"));
}

}  // namespace
}  // namespace vg
