#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "userdata/RecordStoreLayout.h"

namespace vg {

// The two files of a record store, laid out as RecordStoreLayout.h says.
struct RecordStoreFiles {
    std::string index;
    std::string data;
};

// A record store laid out over records held elsewhere: its index, and its data file as the
// records' parts in order, to be written one after the other.
struct RecordStoreParts {
    std::string index;
    std::vector<std::string_view> data;

    RecordStoreFiles Joined() const;
};

// A compact store: the bodies back to back in record order, the first at offset 0. Each record
// is given as its parts. Throws std::invalid_argument when the data would pass 4 GiB.
RecordStoreParts LayOutRecordStore(const std::vector<std::vector<std::string_view>>& records);
// The same, joined in memory.
RecordStoreFiles BuildRecordStore(const std::vector<std::string>& records);

// Reads a record store one record at a time, from memory or from its two files, so that a huge or
// damaged index costs no more than the records asked for. An incomplete entry at the end of the
// index is ignored, as the reader does.
class RecordStoreReader {
  public:
    explicit RecordStoreReader(RecordStoreFiles files);
    // Nothing when either file is missing, not a regular file or unreadable.
    static std::optional<RecordStoreReader> Open(const std::filesystem::path& index,
                                                 const std::filesystem::path& data);

    std::uint64_t RecordCount() const { return index_.size / kRecordIndexEntrySize; }
    std::uint64_t DataSize() const { return data_.size; }
    // The record's place in the data file; nothing when the index cannot be read there.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> Entry(std::uint64_t record) const;
    // The record's bytes. Throws std::runtime_error when it lies outside the data file or cannot
    // be read.
    std::string Record(std::uint64_t record) const;

  private:
    struct Source {
        std::uint64_t size = 0;
        std::function<std::optional<std::string>(std::uint64_t offset, std::uint64_t length)> read;
    };
    RecordStoreReader(Source index, Source data)
        : index_(std::move(index)), data_(std::move(data)) {}

    Source index_;
    Source data_;
};

// Every record of a store, in index order. Throws std::runtime_error as Record does.
std::vector<std::string> ReadRecordStore(const RecordStoreFiles& files);

}  // namespace vg
