#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace vg {

// One content file (a PDB container), mapped read-only. Every read is bounds-checked:
// bytes that lie past the end of the file read as zero, so a damaged or hostile file
// can never make a read leave the mapping.
class PdbFile {
  public:
    static constexpr std::uint64_t kHeaderSize = 78;

    PdbFile() = default;
    ~PdbFile();
    PdbFile(const PdbFile&) = delete;
    PdbFile& operator=(const PdbFile&) = delete;

    // False (and the file stays closed) when it cannot be opened or is shorter than the header.
    bool Open(const std::filesystem::path& path);
    void Close();

    bool IsOpen() const { return data_ != nullptr; }
    std::uint64_t Size() const { return size_; }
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
    const unsigned char* data_ = nullptr;
    std::uint64_t size_ = 0;
};

}  // namespace vg
