#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "userdata/RecordStoreLayout.h"
#include "userdata/StoreFileSystem.h"

namespace vg {

// An ordered list of variable-length binary records in an index file (".vsi") and a data file
// (".vsd"), addressed by position from 0. Bodies are only ever appended to the data file;
// replacing or deleting a record leaves dead bytes that `Compact` drops.
//
// Every change is written so that a program killed at any moment, or a write that fails, leaves
// the files holding either the store before the change or the store after it: the index is
// written whole to a new file and renamed over the old one only after the data it names is on the
// disk, and a compaction finishes, the next time the store is opened, once its new index exists.
// A change whose files could not be written returns -1 and leaves the store as it was.
class RecordStore {
  public:
    enum class Access {
        ReadWrite,
        // Never creates or changes a file: a pair of which both files are missing is an empty
        // store, a compaction finished on the disk but not yet put in place is read from the
        // files it made, and every change returns -1.
        ReadOnly,
    };

    // Opens the pair. Both files missing (a file found alone and empty counts as missing): both
    // are created empty (read-write). One of them missing beside one that holds bytes, or a pair
    // that cannot be opened or created: the store is `Failed`, holds no records, refuses every
    // operation with -1 and leaves the files as they were.
    RecordStore(std::filesystem::path indexPath, std::filesystem::path dataPath,
                Access access = Access::ReadWrite, StoreFileSystem& files = LocalStoreFileSystem());
    virtual ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    bool Failed() const { return failed_; }
    int RecordCount() const { return static_cast<int>(entries_.size()); }

    // 0, or -1 when failed, read-only, out of room (offsets are 32 bits) or not written.
    int AddRecord(std::string_view bytes);
    // Replaces record `index` by appending the new bytes. 0, or -1 as AddRecord and when the
    // index is out of range.
    int UpdateRecord(int index, std::string_view bytes);
    // Reads bytes [from, to) of record `index` into `destination` (`to` = 0: up to the record's
    // end); the destination must hold to - from bytes. Returns the number of bytes read; 0 when
    // the range does not lie inside the record or the destination is too small; -1 when failed,
    // the index is out of range or the record is unreadable.
    int ReadRecord(std::span<char> destination, int index, std::uint32_t from,
                   std::uint32_t to) const;
    // The record's length; -1 when failed, the index is out of range or the record is unreadable:
    // an entry found in the index whose body would end past the data file. Such an entry is kept
    // as it is in the index, but never read.
    std::int64_t RecordLength(int index) const;
    // Removes records `first` to `last`, both included (`last` = -1: `first` alone). 0, or -1
    // when failed, read-only, out of range, `last` < `first`, or not written.
    int DeleteRecords(int first, int last = -1);
    // Rewrites the data file with the bodies back to back in record order, from offset 0.
    // 0, or -1 when failed, read-only, a record is unreadable, or not written.
    int Compact();

    // The size of the data file, so that a reader can refuse a record longer than the file.
    std::uint64_t DataSize() const;

    const std::filesystem::path& IndexPath() const { return indexPath_; }
    const std::filesystem::path& DataPath() const { return dataPath_; }

  private:
    bool Open();
    bool FinishCompaction();
    bool ReadIndex(const StoreFile& index);
    bool WriteIndex(const std::vector<IndexEntry>& entries);
    bool WriteIndexFile(const std::filesystem::path& path, const std::vector<IndexEntry>& entries);
    bool Append(std::string_view bytes, IndexEntry& entry);
    bool ValidIndex(int index) const { return index >= 0 && index < RecordCount(); }
    bool Readable(int index) const { return ValidIndex(index) && !unreadable_[index]; }
    bool Writable() const { return !failed_ && access_ == Access::ReadWrite; }

    std::filesystem::path indexPath_;
    std::filesystem::path dataPath_;
    Access access_;
    StoreFileSystem& files_;
    std::vector<IndexEntry> entries_;
    // Beside each entry: true when the index named a body the data file did not hold as the
    // store was opened. Bytes appended since may lie there, but they are not that record's.
    std::vector<bool> unreadable_;
    std::unique_ptr<StoreFile> data_;
    bool failed_ = true;
};

}  // namespace vg
