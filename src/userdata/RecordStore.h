#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "userdata/RecordStoreLayout.h"
#include "userdata/StoreDamage.h"
#include "userdata/StoreFileSystem.h"

namespace vg {

// An ordered list of variable-length binary records in an index file (".vsi") and a data file
// (".vsd"), addressed by position from 0. Bodies are only ever appended to the data file;
// replacing or deleting a record leaves dead bytes that `Compact` drops.
//
// Every change is written so that a program killed at any moment, or a write that fails, leaves
// the files holding either the store before the change or the store after it: the index is
// written whole to a new file and renamed over the old one only after the data it names is on the
// disk, and a compaction finishes, the next time the store is opened, once its new index exists
// and proves its files complete. A change whose files could not be written returns -1 and leaves
// the store as it was.
//
// Nothing the user wrote is dropped with damaged files. A store opened read-write with any damage
// (see `StoreDamage`) first keeps its files aside as copies, and only then is repaired: its
// readable records are written anew, back to back, and each record whose body was lost keeps its
// place as an entry that can never be read, until it is deleted or written anew. When the copies
// cannot be made, the store is left as it is and refuses every change.
class RecordStore {
  public:
    enum class Access {
        ReadWrite,
        // Never creates or changes a file: a pair of which both files are missing is an empty
        // store, a compaction proven done on the disk but not yet put in place is read from the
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
    // What was wrong with the files as the store opened.
    const StoreDamage& Damage() const { return damage_; }
    // The names of the copies that a damaged store's files were kept under before its repair
    // (see `KeepDamagedFiles`); empty when none were made.
    const std::vector<std::filesystem::path>& DamageCopies() const { return damageCopies_; }
    // Whether a change can be made: false when failed, opened read-only, when the directory or
    // the files cannot be changed, or when damaged files could not be kept aside.
    bool Changeable() const { return Writable(); }
    // Opened read-write, but the directory or the files cannot be changed: opened read-only.
    bool Locked() const { return locked_; }
    bool OpenedReadOnly() const { return access_ == Access::ReadOnly; }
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
    // Rewrites the data file with the bodies back to back in record order, from offset 0; an
    // unreadable record stays unreadable. 0, or -1 when it cannot be changed or was not written.
    int Compact();

    // The size of the data file, so that a reader can refuse a record longer than the file.
    std::uint64_t DataSize() const;

    const std::filesystem::path& IndexPath() const { return indexPath_; }
    const std::filesystem::path& DataPath() const { return dataPath_; }

  private:
    bool Open();
    bool OpenPair(bool writable);
    void Repair();
    std::optional<std::vector<IndexEntry>> ProvenCompaction(
        const std::filesystem::path& dataPath) const;
    bool FinishCompaction(const std::vector<IndexEntry>& entries, bool dataBeside);
    bool ReadIndex(const StoreFile& index);
    bool WriteIndex(const std::vector<IndexEntry>& entries);
    bool WriteIndexFile(const std::filesystem::path& path, const std::vector<IndexEntry>& entries);
    bool Append(std::string_view bytes, IndexEntry& entry);
    bool ValidIndex(int index) const { return index >= 0 && index < RecordCount(); }
    bool Readable(int index) const { return ValidIndex(index) && !unreadable_[index]; }
    bool Writable() const { return !failed_ && writable_; }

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
    bool writable_ = false;
    bool locked_ = false;
    std::uint64_t indexSize_ = 0;
    StoreDamage damage_;
    std::vector<std::filesystem::path> damageCopies_;
};

}  // namespace vg
