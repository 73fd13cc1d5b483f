#include "database/PdbFile.h"

#include <algorithm>

namespace vg {

bool PdbFile::Open(const std::filesystem::path& path) {
    Close();
    if (!file_.Open(path)) return false;
    if (file_.Size() < kHeaderSize) {
        file_.Close();
        return false;
    }
    recordCount_ = U16(76);
    return true;
}

void PdbFile::Close() {
    file_.Close();
    recordCount_ = 0;
}

std::size_t PdbFile::Read(std::uint64_t offset, std::span<char> destination) const {
    return file_.ReadInto(offset, destination);
}

std::uint32_t PdbFile::RecordOffset(std::uint32_t record) const {
    if (record >= RecordCount()) return 0;
    return U32(kHeaderSize + 8ull * record);
}

std::uint32_t BigEndianNumber(const unsigned char* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | bytes[i];
    return value;
}

std::uint32_t PdbFile::BigEndian(std::uint64_t offset, int size) const {
    unsigned char bytes[4] = {};
    Read(offset, std::span(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(size)));
    return BigEndianNumber(bytes, size);
}

std::uint8_t PdbFile::U8(std::uint64_t offset) const {
    return static_cast<std::uint8_t>(BigEndian(offset, 1));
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

std::string PdbFile::Bytes(std::uint64_t offset, std::uint64_t length) const {
    if (offset >= Size()) return {};
    std::string bytes(static_cast<std::size_t>(std::min(length, Size() - offset)), '\0');
    bytes.resize(Read(offset, bytes));
    return bytes;
}

}  // namespace vg
