#include "userdata/NoteList.h"

#include <algorithm>
#include <limits>

namespace vg {

namespace {
void AppendField(std::string& record, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) record += static_cast<char>(value >> (8 * i));
}
}  // namespace

NoteList::NoteList(const std::filesystem::path& directory, StoreFileSystem& files,
                   RecordStore::Access access)
    : UserRecordList(directory, kStoreName, files, access) {}

std::uint32_t NoteList::ReadField(int row, std::uint32_t offset) const {
    const std::string bytes = ReadBytes(row, offset, offset + 4);
    std::uint32_t value = 0;
    if (bytes.size() == 4)
        for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

void NoteList::PrepareNewNote(std::uint32_t origin) {
    origin_ = origin;
    editedIndex_ = -1;
}

Note NoteList::EditNote(int index) {
    // A note that is not there (a link to one past the last) is written as a new one, so what
    // the user types is not lost at Save.
    if (index < 0 || index >= RecordCount()) {
        PrepareNewNote(0);
        return {};
    }
    editedIndex_ = index;
    Note note;
    note.origin = ReadField(index, 0);
    // A title length past the record's end (a damaged record) leaves the title at the end and
    // the text empty.
    const std::uint32_t titleLength = std::min<std::uint32_t>(
        ReadField(index, 4), std::numeric_limits<std::uint32_t>::max() - kHeaderSize);
    note.title = ReadBytes(index, kHeaderSize, kHeaderSize + titleLength);
    note.text = ReadBytes(index, kHeaderSize + static_cast<std::uint32_t>(note.title.size()));
    return note;
}

NoteList::SaveResult NoteList::SaveNote(std::string_view title, std::string_view text) {
    if (title.empty()) return SaveResult::NoTitle;
    const std::string_view storedTitle = CutToBytes(title, kMaxTitle);
    const std::uint32_t origin = editedIndex_ < 0 ? origin_ : ReadField(editedIndex_, 0);
    std::string record;
    AppendField(record, origin);
    AppendField(record, static_cast<std::uint32_t>(storedTitle.size()));
    AppendField(record, static_cast<std::uint32_t>(text.size()));
    record += storedTitle;
    record += text;
    const int stored =
        editedIndex_ < 0 ? store().AddRecord(record) : store().UpdateRecord(editedIndex_, record);
    if (stored != 0) return SaveResult::Refused;
    origin_ = 0;
    editedIndex_ = -1;
    return SaveResult::Stored;
}

std::string NoteList::ItemText(int row) const {
    const std::uint32_t titleLength =
        std::min<std::uint32_t>(ReadField(row, 4), static_cast<std::uint32_t>(kMaxTitle));
    return ReadBytes(row, kHeaderSize, kHeaderSize + titleLength);
}

}  // namespace vg
