#include "userdata/BookmarkList.h"

namespace vg {

namespace {
// Needs at least four bytes, lowest first: 2C 01 00 00 gives 300. The cast keeps bytes from 0x80
// up from being sign-extended.
std::uint32_t DecodeId(std::string_view bytes) {
    std::uint32_t id = 0;
    for (int i = 3; i >= 0; --i) id = id << 8 | static_cast<unsigned char>(bytes[i]);
    return id;
}
}  // namespace

BookmarkList::BookmarkList(const std::filesystem::path& directory, StoreFileSystem& files,
                           RecordStore::Access access)
    : UserRecordList(directory, kStoreName, files, access) {}

BookmarkList::Placement BookmarkList::CanPlaceBookmark(std::optional<std::uint32_t> id) const {
    if (!id || *id == 0) return Placement::NoLocation;
    // A row whose id cannot be read gives nothing, which never equals the id, known to be set
    // here.
    for (int row = 0; row < RecordCount(); ++row)
        if (LocationId(row) == id) return Placement::Exists;
    return Placement::Allowed;
}

bool BookmarkList::HasTitle(std::string_view title) const {
    // A title is compared as it would be stored, cut to the title field.
    const std::string_view stored = CutToBytes(title, kMaxTitle);
    for (int row = 0; row < RecordCount(); ++row)
        if (ReadBytes(row, kIdSize) == stored) return true;
    return false;
}

bool BookmarkList::AddBookmark(std::uint32_t id, std::string_view title) {
    std::string record(kIdSize, '\0');
    for (std::size_t i = 0; i < kIdSize; ++i) record[i] = static_cast<char>(id >> (8 * i));
    record += CutToBytes(title, kMaxTitle);
    return store().AddRecord(record) == 0;
}

std::optional<std::uint32_t> BookmarkList::LocationId(int row) const {
    const std::string bytes = ReadBytes(row, 0, kIdSize);
    if (bytes.size() != kIdSize) return std::nullopt;
    return DecodeId(bytes);
}

std::string BookmarkList::ItemText(int row) const {
    // The last argument is an end offset, not a length: bytes 4 to 258.
    return ReadBytes(row, kIdSize, kIdSize + kMaxTitle);
}

}  // namespace vg
