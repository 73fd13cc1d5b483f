#include "userdata/UserRecordList.h"

#include <algorithm>
#include <system_error>

#include "userdata/StoreMessage.h"

namespace vg {

namespace {
std::unique_ptr<RecordStore> OpenStore(const std::filesystem::path& directory,
                                       std::string_view name, StoreFileSystem& files,
                                       RecordStore::Access access) {
    std::error_code error;
    if (access == RecordStore::Access::ReadWrite)
        std::filesystem::create_directories(directory, error);
    const std::string base(name);
    return std::make_unique<RecordStore>(directory / (base + kRecordIndexExtension),
                                         directory / (base + kRecordDataExtension), access, files);
}
}  // namespace

UserRecordList::UserRecordList(const std::filesystem::path& directory, std::string_view name,
                               StoreFileSystem& files, RecordStore::Access access)
    : name_(name), store_(OpenStore(directory, name, files, access)) {}

std::string UserRecordList::ConditionMessage() const {
    return StoreConditionMessage(*store_, name_);
}

UserRecordList::~UserRecordList() {
    store_->Compact();
}

std::vector<int> UserRecordList::DeleteChecked(const std::function<bool(int row)>& isChecked) {
    std::vector<int> deleted;
    // From the last row down, a deletion shifts only rows already asked about, so the remaining
    // row numbers stay valid.
    for (int row = RecordCount() - 1; row >= 0; --row)
        if (isChecked(row) && store_->DeleteRecords(row) == 0) deleted.push_back(row);
    return deleted;
}

std::string UserRecordList::ReadBytes(int index, std::uint32_t from, std::uint32_t to) const {
    const std::int64_t length = store_->RecordLength(index);
    if (length < 0) return {};
    // Clamped because ReadRecord refuses a range past the record's end: length 10, from 4, to 50
    // gives 6 bytes.
    const std::uint64_t end = std::min<std::uint64_t>(to == 0 ? length : to, length);
    if (end <= from) return {};
    std::string bytes(end - from, '\0');
    const int read = store_->ReadRecord(bytes, index, from, static_cast<std::uint32_t>(end));
    if (read != static_cast<int>(bytes.size())) return {};
    return bytes;
}

std::string_view CutToBytes(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // With limit 2, the 3 bytes of "aé" are cut at 1, leaving "a".
    std::size_t end = limit;
    // Back over continuation bytes to the lead byte of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace vg
