#include "authoring/RecordStoreFiles.h"

#include <memory>
#include <stdexcept>

#include "database/RegularFile.h"

namespace vg {

RecordStoreParts LayOutRecordStore(const std::vector<std::vector<std::string_view>>& records) {
    RecordStoreParts store;
    std::uint64_t size = 0;
    for (const std::vector<std::string_view>& parts : records) {
        std::uint64_t length = 0;
        for (std::string_view part : parts) length += part.size();
        if (size + length > kMaxRecordDataSize)
            throw std::invalid_argument("the record store would pass 4 GiB");
        unsigned char entry[kRecordIndexEntrySize];
        EncodeIndexEntry({static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(length)},
                         entry);
        store.index.append(reinterpret_cast<const char*>(entry), sizeof entry);
        store.data.insert(store.data.end(), parts.begin(), parts.end());
        size += length;
    }
    return store;
}

RecordStoreFiles RecordStoreParts::Joined() const {
    RecordStoreFiles files{index, {}};
    for (std::string_view part : data) files.data += part;
    return files;
}

RecordStoreFiles BuildRecordStore(const std::vector<std::string>& records) {
    std::vector<std::vector<std::string_view>> parts;
    for (const std::string& record : records) parts.push_back({record});
    return LayOutRecordStore(parts).Joined();
}

RecordStoreReader::RecordStoreReader(RecordStoreFiles files) {
    auto inMemory = [](std::string bytes) {
        // The read function owns the bytes through the shared pointer, so copies of the reader use
        // one buffer and none can outlive it.
        auto shared = std::make_shared<const std::string>(std::move(bytes));
        return Source{shared->size(), [shared](std::uint64_t offset, std::uint64_t length) {
                          return std::optional<std::string>(shared->substr(offset, length));
                      }};
    };
    index_ = inMemory(std::move(files.index));
    data_ = inMemory(std::move(files.data));
}

std::optional<RecordStoreReader> RecordStoreReader::Open(const std::filesystem::path& index,
                                                         const std::filesystem::path& data) {
    auto onDisk = [](const std::filesystem::path& path) -> std::optional<Source> {
        auto file = std::make_shared<RegularFile>();
        if (!file->Open(path)) return std::nullopt;
        return Source{file->Size(), [file](std::uint64_t offset, std::uint64_t length) {
                          return file->Read(offset, length);
                      }};
    };
    std::optional<Source> indexFile = onDisk(index);
    std::optional<Source> dataFile = onDisk(data);
    if (!indexFile || !dataFile) return std::nullopt;
    return RecordStoreReader(std::move(*indexFile), std::move(*dataFile));
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> RecordStoreReader::Entry(
    std::uint64_t record) const {
    // Also bounds the multiplication below, which for a valid record stays within the index size.
    if (record >= RecordCount()) return std::nullopt;
    std::optional<std::string> bytes =
        index_.read(kRecordIndexEntrySize * record, kRecordIndexEntrySize);
    if (!bytes || bytes->size() != kRecordIndexEntrySize) return std::nullopt;
    const IndexEntry entry =
        DecodeIndexEntry(reinterpret_cast<const unsigned char*>(bytes->data()));
    return std::pair<std::uint64_t, std::uint64_t>(entry.offset, entry.length);
}

std::string RecordStoreReader::Record(std::uint64_t record) const {
    auto entry = Entry(record);
    if (!entry)
        throw std::runtime_error("cannot read entry " + std::to_string(record) + " of the index");
    auto [offset, length] = *entry;
    // Entry widened both numbers to 64 bits, so offset 0xFFFFFFFF with length 1 adds up to
    // 0x100000000 and does not wrap to 0.
    if (offset + length > data_.size)
        throw std::runtime_error("record " + std::to_string(record) + " (offset " +
                                 std::to_string(offset) + ", length " + std::to_string(length) +
                                 ") lies outside the data file of " + std::to_string(data_.size) +
                                 " bytes");
    std::optional<std::string> bytes = data_.read(offset, length);
    // A short read counts as a failure, so a caller never gets a truncated record.
    if (!bytes || bytes->size() != length)
        throw std::runtime_error("cannot read record " + std::to_string(record) +
                                 " of the data file");
    return *bytes;
}

std::vector<std::string> ReadRecordStore(const RecordStoreFiles& files) {
    RecordStoreReader reader(files);
    std::vector<std::string> records;
    for (std::uint64_t record = 0; record < reader.RecordCount(); ++record)
        records.push_back(reader.Record(record));
    return records;
}

}  // namespace vg
