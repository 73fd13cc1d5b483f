#include "database/PdbFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vg {

PdbFile::~PdbFile() { Close(); }

bool PdbFile::Open(const std::filesystem::path& path) {
    Close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) < kHeaderSize) {
        ::close(fd);
        return false;
    }
    void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return false;
    data_ = static_cast<const unsigned char*>(map);
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

void PdbFile::Close() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), static_cast<std::size_t>(size_));
    data_ = nullptr;
    size_ = 0;
}

std::uint32_t PdbFile::RecordOffset(std::uint32_t record) const {
    if (record >= RecordCount()) return 0;
    return U32(kHeaderSize + 8ull * record);
}

std::uint8_t PdbFile::U8(std::uint64_t offset) const {
    return offset < size_ ? data_[offset] : 0;
}

std::uint16_t PdbFile::U16(std::uint64_t offset) const {
    return static_cast<std::uint16_t>(U8(offset) << 8 | U8(offset + 1));
}

std::uint32_t PdbFile::U24(std::uint64_t offset) const {
    return static_cast<std::uint32_t>(U8(offset)) << 16 | static_cast<std::uint32_t>(U8(offset + 1)) << 8 |
           U8(offset + 2);
}

std::uint32_t PdbFile::U32(std::uint64_t offset) const {
    return static_cast<std::uint32_t>(U8(offset)) << 24 | U24(offset + 1);
}

std::string_view PdbFile::Bytes(std::uint64_t offset, std::uint64_t length) const {
    if (offset >= size_) return {};
    std::uint64_t available = size_ - offset;
    return {reinterpret_cast<const char*>(data_ + offset),
            static_cast<std::size_t>(length < available ? length : available)};
}

}  // namespace vg
