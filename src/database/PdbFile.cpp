/*
 * Holds a whole file in one string and decodes big-endian numbers and byte ranges from it at
 * absolute offsets. Open fills the buffer through ReadRegularFile, and later reads work on that
 * copy without touching the disk. The 16-, 24- and 32-bit reads share BigEndian, and RecordOffset
 * uses them to look up the record list that follows the header.
 */
#include "database/PdbFile.h"

#include "database/RegularFile.h"

namespace vg {

bool PdbFile::Open(const std::filesystem::path& path) {
    // Closing first means that a failed open leaves no bytes of an earlier file readable.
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
    // List entries take 8 bytes and begin with the offset: record 2's is read at 78 + 16 = 94.
    return U32(kHeaderSize + 8ull * record);
}

std::uint8_t PdbFile::U8(std::uint64_t offset) const {
    return offset < bytes_.size() ? static_cast<std::uint8_t>(bytes_[offset]) : 0;
}

std::uint32_t PdbFile::BigEndian(std::uint64_t offset, int size) const {
    // One bounds check for the whole number: the searches read these in their inner loops.
    if (offset + static_cast<std::uint64_t>(size) <= bytes_.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) value = value << 8 | p[i];
        return value;
    }
    // Near the end each missing byte counts as zero in its own place: a 4-byte read with only 0x12
    // 0x34 left gives 0x12340000.
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | U8(offset + static_cast<std::uint64_t>(i));
    return value;
}

std::uint16_t PdbFile::U16(std::uint64_t offset) const {
    return static_cast<std::uint16_t>(BigEndian(offset, 2));
}

std::uint32_t PdbFile::U24(std::uint64_t offset) const {
    return BigEndian(offset, 3);
}

std::uint32_t PdbFile::U32(std::uint64_t offset) const {
    return BigEndian(offset, 4);
}

std::string_view PdbFile::Bytes(std::uint64_t offset, std::uint64_t length) const {
    if (offset >= bytes_.size()) return {};
    // The length is compared with what is left, as offset + length could overflow. The view points
    // into bytes_, so it ends with the next Open or Close.
    return std::string_view(bytes_).substr(offset, length < bytes_.size() - offset
                                                       ? static_cast<std::size_t>(length)
                                                       : std::string_view::npos);
}

}  // namespace vg
