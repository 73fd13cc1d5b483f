#include "userdata/RecordStore.h"

#include <algorithm>
#include <climits>

namespace vg {

namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// Beside the index while it is written, before it is renamed into place.
constexpr const char* kUnfinishedSuffix = ".tmp";
// A compaction writes the new data file and then the new index under these names; the new
// index's arrival is the moment the compaction counts as done, and what it leaves undone is
// finished when the store is next opened.
constexpr const char* kCompactedSuffix = ".new";

}  // namespace

RecordStore::RecordStore(std::filesystem::path indexPath, std::filesystem::path dataPath,
                         Access access, StoreFileSystem& files)
    : indexPath_(std::move(indexPath)),
      dataPath_(std::move(dataPath)),
      access_(access),
      files_(files) {
    failed_ = !Open();
    if (failed_) {
        entries_.clear();
        unreadable_.clear();
        data_.reset();
    }
}

RecordStore::~RecordStore() = default;

bool RecordStore::Open() {
    const bool writable = access_ == Access::ReadWrite;
    std::filesystem::path indexPath = indexPath_;
    std::filesystem::path dataPath = dataPath_;
    if (writable) {
        files_.Remove(WithSuffix(indexPath_, kUnfinishedSuffix));
        if (!FinishCompaction()) return false;
    } else if (files_.Exists(WithSuffix(indexPath_, kCompactedSuffix))) {
        // A compaction done on the disk but not yet put in place: its pair is the store. Its data
        // file may already have been renamed into place.
        indexPath = WithSuffix(indexPath_, kCompactedSuffix);
        if (files_.Exists(WithSuffix(dataPath_, kCompactedSuffix)))
            dataPath = WithSuffix(dataPath_, kCompactedSuffix);
    }
    const auto mode = writable ? StoreFileSystem::Mode::ReadWrite : StoreFileSystem::Mode::Read;
    std::unique_ptr<StoreFile> index = files_.OpenExisting(indexPath, mode);
    data_ = files_.OpenExisting(dataPath, mode);
    if (index && data_) return ReadIndex(*index);

    // A file found alone and empty is a creation cut short and counts as missing; anything
    // else found alone is left as it is.
    const auto emptyOrMissing = [this](const std::unique_ptr<StoreFile>& file,
                                       const std::filesystem::path& path) {
        return file ? file->Size() == std::uint64_t{0} : !files_.Exists(path);
    };
    if (!emptyOrMissing(index, indexPath) || !emptyOrMissing(data_, dataPath)) return false;
    if (!writable) return true;
    if (!data_) data_ = files_.Create(dataPath_);
    return data_ && data_->Sync() && WriteIndex({});
}

bool RecordStore::FinishCompaction() {
    const std::filesystem::path compactedIndex = WithSuffix(indexPath_, kCompactedSuffix);
    const std::filesystem::path compactedData = WithSuffix(dataPath_, kCompactedSuffix);
    if (!files_.Exists(compactedIndex)) {
        // A compaction stopped before its index was written: its data file is not used.
        files_.Remove(compactedData);
        return true;
    }
    if (files_.Exists(compactedData) && !files_.Rename(compactedData, dataPath_)) return false;
    if (!files_.Rename(compactedIndex, indexPath_)) return false;
    files_.SyncDirectory(indexPath_.parent_path());
    return true;
}

bool RecordStore::ReadIndex(const StoreFile& index) {
    const std::optional<std::uint64_t> size = index.Size();
    if (!size) return false;
    const std::uint64_t count = *size / kRecordIndexEntrySize;
    const std::optional<std::uint64_t> dataSize = data_->Size();
    if (count > INT_MAX || !dataSize) return false;
    std::vector<char> bytes(count * kRecordIndexEntrySize);
    if (!index.ReadAt(0, bytes)) return false;
    entries_.reserve(count);
    unreadable_.reserve(count);
    for (std::size_t at = 0; at < bytes.size(); at += kRecordIndexEntrySize) {
        const IndexEntry entry =
            DecodeIndexEntry(reinterpret_cast<unsigned char*>(bytes.data() + at));
        entries_.push_back(entry);
        unreadable_.push_back(std::uint64_t{entry.offset} + entry.length > *dataSize);
    }
    return true;
}

bool RecordStore::WriteIndex(const std::vector<IndexEntry>& entries) {
    return WriteIndexFile(indexPath_, entries);
}

bool RecordStore::WriteIndexFile(const std::filesystem::path& path,
                                 const std::vector<IndexEntry>& entries) {
    std::string bytes(entries.size() * kRecordIndexEntrySize, '\0');
    for (std::size_t i = 0; i < entries.size(); ++i)
        EncodeIndexEntry(
            entries[i], reinterpret_cast<unsigned char*>(bytes.data() + i * kRecordIndexEntrySize));

    const std::filesystem::path unfinished = WithSuffix(indexPath_, kUnfinishedSuffix);
    std::unique_ptr<StoreFile> file = files_.Create(unfinished);
    const bool written = file && file->Append(bytes) && file->Sync();
    file.reset();
    if (!written || !files_.Rename(unfinished, path)) {
        files_.Remove(unfinished);
        return false;
    }
    // The rename has put the new index in place; making the directory entry durable only guards
    // against a power cut, so its failure does not undo the change.
    files_.SyncDirectory(path.parent_path());
    return true;
}

bool RecordStore::Append(std::string_view bytes, IndexEntry& entry) {
    const std::optional<std::uint64_t> offset = data_->Size();
    if (!offset || *offset + bytes.size() > kMaxRecordDataSize) return false;
    // The data must be on the disk before an index names it.
    if (!data_->Append(bytes) || !data_->Sync()) return false;
    entry = {static_cast<std::uint32_t>(*offset), static_cast<std::uint32_t>(bytes.size())};
    return true;
}

int RecordStore::AddRecord(std::string_view bytes) {
    if (!Writable() || RecordCount() == INT_MAX) return -1;
    IndexEntry entry;
    if (!Append(bytes, entry)) return -1;
    std::vector<IndexEntry> entries = entries_;
    entries.push_back(entry);
    if (!WriteIndex(entries)) return -1;
    entries_ = std::move(entries);
    unreadable_.push_back(false);
    return 0;
}

int RecordStore::UpdateRecord(int index, std::string_view bytes) {
    if (!Writable() || !ValidIndex(index)) return -1;
    IndexEntry entry;
    if (!Append(bytes, entry)) return -1;
    std::vector<IndexEntry> entries = entries_;
    entries[index] = entry;
    if (!WriteIndex(entries)) return -1;
    entries_ = std::move(entries);
    unreadable_[index] = false;
    return 0;
}

int RecordStore::ReadRecord(std::span<char> destination, int index, std::uint32_t from,
                            std::uint32_t to) const {
    if (failed_ || !Readable(index)) return -1;
    const IndexEntry& entry = entries_[index];
    const std::uint32_t end = to != 0 ? to : entry.length;
    if (from >= end || end > entry.length || end - from > INT_MAX) return 0;
    const std::uint32_t count = end - from;
    if (destination.size() < count) return 0;
    if (!data_->ReadAt(std::uint64_t{entry.offset} + from, destination.first(count))) return 0;
    return static_cast<int>(count);
}

std::int64_t RecordStore::RecordLength(int index) const {
    if (failed_ || !Readable(index)) return -1;
    return entries_[index].length;
}

int RecordStore::DeleteRecords(int first, int last) {
    if (!Writable()) return -1;
    if (last == -1) last = first;
    if (!ValidIndex(first) || !ValidIndex(last) || last < first) return -1;
    std::vector<IndexEntry> entries = entries_;
    entries.erase(entries.begin() + first, entries.begin() + last + 1);
    if (!WriteIndex(entries)) return -1;
    entries_ = std::move(entries);
    unreadable_.erase(unreadable_.begin() + first, unreadable_.begin() + last + 1);
    return 0;
}

int RecordStore::Compact() {
    // A body the data file does not hold cannot be carried over; keep the store as it is.
    if (!Writable() || std::ranges::find(unreadable_, true) != unreadable_.end()) return -1;

    const std::filesystem::path compactedData = WithSuffix(dataPath_, kCompactedSuffix);
    std::unique_ptr<StoreFile> out = files_.Create(compactedData);
    if (!out) return -1;
    std::vector<IndexEntry> compacted;
    compacted.reserve(entries_.size());
    std::vector<char> body;
    std::uint32_t total = 0;
    bool written = true;
    for (const IndexEntry& entry : entries_) {
        written = total + std::uint64_t{entry.length} <= kMaxRecordDataSize;
        if (!written) break;
        body.resize(entry.length);
        written = data_->ReadAt(entry.offset, body) &&
                  out->Append(std::string_view(body.data(), body.size()));
        if (!written) break;
        compacted.push_back({total, entry.length});
        total += entry.length;
    }
    written = written && out->Sync();
    out.reset();
    if (!written || !WriteIndexFile(WithSuffix(indexPath_, kCompactedSuffix), compacted)) {
        files_.Remove(compactedData);
        return -1;
    }

    // From here the compaction is done on the disk. Should the files not be put in place now,
    // the store refuses further changes, which could not be kept, and the next opening puts them
    // in place.
    data_.reset();
    if (FinishCompaction())
        data_ = files_.OpenExisting(dataPath_, StoreFileSystem::Mode::ReadWrite);
    if (!data_) {
        failed_ = true;
        entries_.clear();
        unreadable_.clear();
        return -1;
    }
    entries_ = std::move(compacted);
    return 0;
}

std::uint64_t RecordStore::DataSize() const {
    return data_ ? data_->Size().value_or(0) : 0;
}

}  // namespace vg
