#include "userdata/RecordStore.h"

#include <algorithm>
#include <climits>
#include <string>

#include "userdata/Crc32.h"
#include "userdata/DamagedStoreFiles.h"

namespace vg {

namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// Beside the index while it is written, before it is renamed into place.
constexpr const char* kUnfinishedSuffix = ".tmp";
// A compaction writes the new data file and then the new index under these names; the arrival of
// the new index, which proves both complete, is the moment the compaction counts as done, and
// what it leaves undone is finished when the store is next opened.
constexpr const char* kCompactedSuffix = ".new";

std::string EncodeEntries(const std::vector<IndexEntry>& entries) {
    std::string bytes(entries.size() * kRecordIndexEntrySize, '\0');
    for (std::size_t i = 0; i < entries.size(); ++i)
        EncodeIndexEntry(
            entries[i], reinterpret_cast<unsigned char*>(bytes.data() + i * kRecordIndexEntrySize));
    return bytes;
}

}  // namespace

RecordStore::RecordStore(std::filesystem::path indexPath, std::filesystem::path dataPath,
                         Access access, StoreFileSystem& files)
    : indexPath_(std::move(indexPath)),
      dataPath_(std::move(dataPath)),
      access_(access),
      files_(files) {
    if (!Open()) {
        failed_ = true;
        damage_ = {};
        entries_.clear();
        unreadable_.clear();
        data_.reset();
    }
}

RecordStore::~RecordStore() = default;

bool RecordStore::Open() {
    bool writable = access_ == Access::ReadWrite;
    if (writable && !(files_.CanChange(indexPath_.parent_path()) && files_.CanChange(indexPath_) &&
                      files_.CanChange(dataPath_))) {
        locked_ = true;
        writable = false;
    }
    if (writable) {
        files_.Remove(WithSuffix(indexPath_, kUnfinishedSuffix));
        files_.Remove(UnfinishedCopyPath(indexPath_));
        files_.Remove(UnfinishedCopyPath(dataPath_));
    }
    if (!OpenPair(writable)) return false;

    const std::uint64_t dataSize = DataSize();
    const bool unproven = damage_.unprovenCompaction;
    damage_ = FindDamage(entries_, indexSize_, dataSize);
    damage_.unprovenCompaction = unproven;
    unreadable_.clear();
    for (const IndexEntry& entry : entries_)
        unreadable_.push_back(std::uint64_t{entry.offset} + entry.length > dataSize);
    failed_ = false;
    writable_ = writable;
    if (damage_.Any() && writable_) Repair();
    return true;
}

// Opens the data file and reads the entries: from the index, or, read-only, from a compaction
// that is done on the disk but not yet put in place. Read-write, that compaction is finished
// first. A compaction's new index that proves nothing is left where it is and counts as damage.
bool RecordStore::OpenPair(bool writable) {
    const std::filesystem::path compactedIndex = WithSuffix(indexPath_, kCompactedSuffix);
    const std::filesystem::path compactedData = WithSuffix(dataPath_, kCompactedSuffix);
    const auto mode = writable ? StoreFileSystem::Mode::ReadWrite : StoreFileSystem::Mode::Read;
    if (files_.Exists(compactedIndex)) {
        const bool dataBeside = files_.Exists(compactedData);
        std::optional<std::vector<IndexEntry>> compacted =
            ProvenCompaction(dataBeside ? compactedData : dataPath_);
        if (!compacted) {
            damage_.unprovenCompaction = true;
        } else if (writable) {
            if (!FinishCompaction(*compacted, dataBeside)) return false;
        } else {
            data_ = files_.OpenExisting(dataBeside ? compactedData : dataPath_, mode);
            entries_ = std::move(*compacted);
            indexSize_ = entries_.size() * kRecordIndexEntrySize;
            return data_ != nullptr;
        }
    } else if (writable) {
        // A compaction stopped before its index was written: its data file is not used.
        files_.Remove(compactedData);
    }

    const std::unique_ptr<StoreFile> index =
        files_.OpenExisting(indexPath_, StoreFileSystem::Mode::Read);
    data_ = files_.OpenExisting(dataPath_, mode);
    if (index && data_) return ReadIndex(*index);

    // A file found alone and empty is a creation cut short and counts as missing; anything
    // else found alone is left as it is.
    const auto emptyOrMissing = [this](const std::unique_ptr<StoreFile>& file,
                                       const std::filesystem::path& path) {
        return file ? file->Size() == std::uint64_t{0} : !files_.Exists(path);
    };
    if (!emptyOrMissing(index, indexPath_) || !emptyOrMissing(data_, dataPath_)) return false;
    if (!writable) {
        data_.reset();
        return true;
    }
    if (!data_) data_ = files_.Create(dataPath_);
    return data_ && data_->Sync() && WriteIndex({});
}

// Keeps the damaged files aside, and only once they are kept writes the store anew. Without the
// copies nothing may change.
void RecordStore::Repair() {
    std::vector<std::filesystem::path> moved;
    if (damage_.unprovenCompaction)
        moved = {WithSuffix(indexPath_, kCompactedSuffix), WithSuffix(dataPath_, kCompactedSuffix)};
    std::optional<std::vector<std::filesystem::path>> kept =
        KeepDamagedFiles(files_, {indexPath_, dataPath_}, moved);
    if (kept) damageCopies_ = std::move(*kept);
    if (!kept || Compact() != 0) writable_ = false;
}

// The entries of the compaction whose new index lies beside the store, when that index proves
// the compaction complete with `dataPath` as its data file; nothing otherwise.
std::optional<std::vector<IndexEntry>> RecordStore::ProvenCompaction(
    const std::filesystem::path& dataPath) const {
    const std::unique_ptr<StoreFile> index =
        files_.OpenExisting(WithSuffix(indexPath_, kCompactedSuffix), StoreFileSystem::Mode::Read);
    const std::unique_ptr<StoreFile> data =
        files_.OpenExisting(dataPath, StoreFileSystem::Mode::Read);
    const std::optional<std::uint64_t> indexSize = index ? index->Size() : std::nullopt;
    const std::optional<std::uint64_t> dataSize = data ? data->Size() : std::nullopt;
    if (!indexSize || !dataSize || *indexSize % kRecordIndexEntrySize != 0 ||
        *indexSize < kCompactionProofSize || *indexSize / kRecordIndexEntrySize > INT_MAX)
        return std::nullopt;
    std::string bytes(*indexSize, '\0');
    if (!index->ReadAt(0, bytes)) return std::nullopt;
    std::vector<IndexEntry> entries;
    for (std::size_t at = 0; at < bytes.size(); at += kRecordIndexEntrySize)
        entries.push_back(DecodeIndexEntry(reinterpret_cast<unsigned char*>(bytes.data() + at)));
    const IndexEntry proof = entries.back();
    entries.pop_back();
    bytes.resize(bytes.size() - kCompactionProofSize);

    std::uint64_t next = 0;
    for (const IndexEntry& entry : entries) {
        if (entry == kLostRecordEntry) continue;
        if (entry.offset != next) return std::nullopt;
        next += entry.length;
    }
    if (next != proof.offset || *dataSize != next) return std::nullopt;
    Crc32 crc;
    std::string piece;
    for (std::uint64_t at = 0; at < next; at += piece.size()) {
        piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(next - at, 1 << 20)));
        if (!data->ReadAt(at, piece)) return std::nullopt;
        crc.Add(piece);
    }
    crc.Add(bytes);
    if (crc.Value() != proof.length) return std::nullopt;
    return entries;
}

// Puts a proven compaction in place: its data file, then its entries as the index; its new index
// goes last, so that a compaction stopped on the way is finished again from the start.
bool RecordStore::FinishCompaction(const std::vector<IndexEntry>& entries, bool dataBeside) {
    if (dataBeside && !files_.Rename(WithSuffix(dataPath_, kCompactedSuffix), dataPath_))
        return false;
    if (!WriteIndex(entries) || !files_.Remove(WithSuffix(indexPath_, kCompactedSuffix)))
        return false;
    files_.SyncDirectory(indexPath_.parent_path());
    return true;
}

bool RecordStore::ReadIndex(const StoreFile& index) {
    const std::optional<std::uint64_t> size = index.Size();
    if (!size) return false;
    indexSize_ = *size;
    const std::uint64_t count = *size / kRecordIndexEntrySize;
    if (count > INT_MAX) return false;
    std::vector<char> bytes(count * kRecordIndexEntrySize);
    if (!index.ReadAt(0, bytes)) return false;
    entries_.reserve(count);
    for (std::size_t at = 0; at < bytes.size(); at += kRecordIndexEntrySize)
        entries_.push_back(DecodeIndexEntry(reinterpret_cast<unsigned char*>(bytes.data() + at)));
    return true;
}

bool RecordStore::WriteIndex(const std::vector<IndexEntry>& entries) {
    return WriteIndexFile(indexPath_, entries);
}

bool RecordStore::WriteIndexFile(const std::filesystem::path& path,
                                 const std::vector<IndexEntry>& entries) {
    const std::string bytes = EncodeEntries(entries);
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
    if (!Writable()) return -1;
    const std::filesystem::path compactedData = WithSuffix(dataPath_, kCompactedSuffix);
    std::unique_ptr<StoreFile> out = files_.Create(compactedData);
    if (!out) return -1;
    std::vector<IndexEntry> compacted;
    compacted.reserve(entries_.size());
    Crc32 crc;
    std::string body;
    std::uint32_t total = 0;
    bool written = true;
    for (std::size_t i = 0; written && i < entries_.size(); ++i) {
        // A body the data file does not hold cannot be carried over: its entry stays, unreadable.
        if (unreadable_[i]) {
            compacted.push_back(kLostRecordEntry);
            continue;
        }
        const IndexEntry& entry = entries_[i];
        written = total + std::uint64_t{entry.length} <= kMaxRecordDataSize;
        if (!written) break;
        body.resize(entry.length);
        written = data_->ReadAt(entry.offset, body) && out->Append(body);
        crc.Add(body);
        compacted.push_back({total, entry.length});
        total += entry.length;
    }
    written = written && out->Sync();
    out.reset();
    crc.Add(EncodeEntries(compacted));
    std::vector<IndexEntry> proven = compacted;
    proven.push_back({total, crc.Value()});
    if (!written || !WriteIndexFile(WithSuffix(indexPath_, kCompactedSuffix), proven)) {
        files_.Remove(compactedData);
        return -1;
    }

    // From here the compaction is done on the disk. Should the files not be put in place now,
    // the store refuses further changes, which could not be kept, and the next opening puts them
    // in place.
    data_.reset();
    if (FinishCompaction(compacted, true))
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
