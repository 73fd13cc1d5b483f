#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "userdata/UserRecordList.h"

namespace vg {

// A note as the form shows it.
struct Note {
    std::uint32_t origin = 0;
    std::string title;
    std::string text;
};

// The user's notes, in the order they were created, in "notes.vsi" / "notes.vsd", and which
// note the form holds: a new one, or note n being edited. Record: origin, title length T and
// text length X (each 32 bits, little-endian), then T bytes of title (at most 255) and X bytes
// of text. The origin says whether a new note was started from the menu (1) or from the notes
// page (0); it is kept as the note is edited and read by nothing else.
class NoteList : public UserRecordList {
  public:
    static constexpr const char* kStoreName = "notes";
    static constexpr std::uint32_t kHeaderSize = 12;
    static constexpr std::size_t kMaxTitle = 255;

    explicit NoteList(const std::filesystem::path& directory,
                      StoreFileSystem& files = LocalStoreFileSystem(),
                      RecordStore::Access access = RecordStore::Access::ReadWrite);

    // The form holds a new note from now on, started with this origin.
    void PrepareNewNote(std::uint32_t origin);
    // The note, which the form holds from now on; an unreadable record reads as an empty note,
    // and an index past the last starts a new note.
    Note EditNote(int index);
    // What `SaveNote` did with the form's content.
    enum class SaveResult {
        Stored,
        // The title is empty: nothing is stored.
        NoTitle,
        // The store could not take the note (a failed store, a write refused): nothing is
        // stored, and the list still holds the same note, so that it can be saved again.
        Refused,
    };

    // Stores what the form holds: a new note at the end, or the edited note in its place. Once
    // stored, the form holds a new note again.
    SaveResult SaveNote(std::string_view title, std::string_view text);
    // -1 while the form holds a new note.
    int EditedIndex() const { return editedIndex_; }
    // The row's title, at most 255 bytes.
    std::string ItemText(int row) const;

  private:
    std::uint32_t ReadField(int row, std::uint32_t offset) const;

    int editedIndex_ = -1;
    std::uint32_t origin_ = 0;
};

}  // namespace vg
