#include "database/PdbFile.h"

#include "database/RegularFile.h"

namespace vg {

bool PdbFile::Open(const std::filesystem::path& path) {
    Close();
    std::optional<std::string> bytes = ReadRegularFile(path);
    if (!bytes || bytes->size() < kHeaderSize) return false;
    bytes_ = std::move(*bytes);
    open_ = true;
    return true;
}

void PdbFile::Close() {
    bytes_ = std::string();
    open_ = false;
}

std::uint32_t PdbFile::RecordOffset(std::uint32_t record) const {
    if (record >= RecordCount()) return 0;
    return U32(kHeaderSize + 8ull * record);
}

std::uint8_t PdbFile::U8(std::uint64_t offset) const {
    return offset < bytes_.size() ? static_cast<std::uint8_t>(bytes_[offset]) : 0;
}

std::uint16_t PdbFile::U16(std::uint64_t offset) const {
    return static_cast<std::uint16_t>(U8(offset) << 8 | U8(offset + 1));
}

std::uint32_t PdbFile::U24(std::uint64_t offset) const {
    return static_cast<std::uint32_t>(U8(offset)) << 16 |
           static_cast<std::uint32_t>(U8(offset + 1)) << 8 | U8(offset + 2);
}

std::uint32_t PdbFile::U32(std::uint64_t offset) const {
    return static_cast<std::uint32_t>(U8(offset)) << 24 | U24(offset + 1);
}

std::string_view PdbFile::Bytes(std::uint64_t offset, std::uint64_t length) const {
    if (offset >= bytes_.size()) return {};
    return std::string_view(bytes_).substr(offset, length < bytes_.size() - offset
                                                       ? static_cast<std::size_t>(length)
                                                       : std::string_view::npos);
}

}  // namespace vg
