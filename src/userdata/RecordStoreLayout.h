#pragma once

#include <cstddef>
#include <cstdint>

namespace vg {

// The on-disk layout of a record store, shared by the reader's store and the tools that pack
// one. The index file (".vsi") is nothing but a flat array of 8-byte entries, one per record in
// record order: the offset of the record's first byte in the data file, then its length, both
// 32-bit little-endian. The data file (".vsd") holds the bodies at those offsets, with no header.
// An incomplete entry at the end of the index is not a record.
inline constexpr const char* kRecordIndexExtension = ".vsi";
inline constexpr const char* kRecordDataExtension = ".vsd";
inline constexpr std::size_t kRecordIndexEntrySize = 8;

// Offsets are 32 bits, so no record may end past this size of the data file.
inline constexpr std::uint64_t kMaxRecordDataSize = 0xFFFFFFFFu;

struct IndexEntry {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;

    friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
};

// The entry a repaired store keeps for a record whose body was lost: it ends past the largest data
// file a store may have, so no later growth of the data file can ever make it readable. Any entry
// ending there is unreadable for good, and lost nothing by itself.
inline constexpr IndexEntry kLostRecordEntry = {0xFFFFFFFFu, 0xFFFFFFFFu};

inline bool EndsPastAnyDataFile(const IndexEntry& entry) {
    return std::uint64_t{entry.offset} + entry.length > kMaxRecordDataSize;
}

// A compaction writes its new index with one more entry at its end, which proves the new files
// complete: the new data file's size in the offset field, and in the length field the CRC-32 of
// the new data file's bytes followed by the new index's entries (without this one).
inline constexpr std::size_t kCompactionProofSize = kRecordIndexEntrySize;

// Writes the entry's 8 bytes at `out`.
inline void EncodeIndexEntry(const IndexEntry& entry, unsigned char* out) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<unsigned char>(entry.offset >> (8 * i));
        out[4 + i] = static_cast<unsigned char>(entry.length >> (8 * i));
    }
}

// Reads the entry from the 8 bytes at `in`.
inline IndexEntry DecodeIndexEntry(const unsigned char* in) {
    IndexEntry entry;
    for (int i = 3; i >= 0; --i) {
        entry.offset = entry.offset << 8 | in[i];
        entry.length = entry.length << 8 | in[4 + i];
    }
    return entry;
}

}  // namespace vg
