#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vg {

// One content file (a PDB container), read into memory when it is opened, so that the file
// being replaced or cut short under a running reader cannot harm it. Every read is
// bounds-checked: bytes that lie past the end of the file read as zero.
class PdbFile {
  public:
    static constexpr std::uint64_t kHeaderSize = 78;

    // False (and the file stays closed) when it is missing, not a regular file, unreadable or
    // shorter than the header.
    bool Open(const std::filesystem::path& path);
    void Close();

    bool IsOpen() const { return open_; }
    std::uint64_t Size() const { return bytes_.size(); }
    std::uint16_t RecordCount() const { return U16(76); }

    // Offset of record r's first byte, from the record list; 0 for a record the list lacks.
    std::uint32_t RecordOffset(std::uint32_t record) const;

    std::uint8_t U8(std::uint64_t offset) const;
    std::uint16_t U16(std::uint64_t offset) const;
    std::uint32_t U24(std::uint64_t offset) const;
    std::uint32_t U32(std::uint64_t offset) const;

    // The bytes [offset, offset + length) that lie inside the file.
    std::string_view Bytes(std::uint64_t offset, std::uint64_t length) const;

  private:
    // A big-endian number of `size` (at most 4) bytes; bytes past the end read as zero.
    std::uint32_t BigEndian(std::uint64_t offset, int size) const;

    std::string bytes_;
    bool open_ = false;
};

}  // namespace vg
