#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "database/RegularFile.h"

namespace vg {

// One content file (a PDB container), kept open and read where each read asks, so that the
// memory a handbook costs does not grow with its size. Every read is bounds-checked against the
// size found at the open and against the file as it is now: bytes past the end read as zero,
// so a file cut short or overwritten under a running reader gives zeros and empty texts, never
// a fault.
class PdbFile {
  public:
    static constexpr std::uint64_t kHeaderSize = 78;

    // False (and the file stays closed) when it is missing, not a regular file, unreadable or
    // shorter than the header.
    bool Open(const std::filesystem::path& path);
    void Close();

    bool IsOpen() const { return file_.IsOpen(); }
    std::uint64_t Size() const { return file_.Size(); }
    std::uint16_t RecordCount() const { return recordCount_; }

    // Offset of record r's first byte, from the record list; 0 for a record the list lacks.
    std::uint32_t RecordOffset(std::uint32_t record) const;

    std::uint8_t U8(std::uint64_t offset) const;
    std::uint16_t U16(std::uint64_t offset) const;
    std::uint32_t U24(std::uint64_t offset) const;
    std::uint32_t U32(std::uint64_t offset) const;

    // The bytes [offset, offset + length) that lie inside the file.
    std::string Bytes(std::uint64_t offset, std::uint64_t length) const;
    // Fills the start of `destination` from `offset` and returns how many bytes it filled; the
    // rest, past the end of the file, is left as it was.
    std::size_t Read(std::uint64_t offset, std::span<char> destination) const;

    // Between these, small reads are served from two windows of the file read ahead, so that a
    // walk over many neighbouring numbers and texts (all of the index's labels) takes few reads
    // of the file. Outside a walk every read goes to the file as it is now.
    void BeginWalk() const;
    void EndWalk() const;

  private:
    // A big-endian number of `size` (at most 4) bytes; bytes past the end read as zero.
    std::uint32_t BigEndian(std::uint64_t offset, int size) const;

    struct Window {
        std::uint64_t start = 0;
        std::vector<char> bytes;
    };
    std::size_t ReadThroughWindow(std::uint64_t offset, std::span<char> destination) const;

    RegularFile file_;
    std::uint16_t recordCount_ = 0;
    mutable int walks_ = 0;
    // The two windows, the one read last first.
    mutable Window windows_[2];
};

// The big-endian number of `size` (at most 4) bytes.
std::uint32_t BigEndianNumber(const unsigned char* bytes, int size);

}  // namespace vg
