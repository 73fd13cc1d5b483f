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

namespace {
constexpr std::size_t kWindowSize = 1 << 16;
}  // namespace

std::size_t PdbFile::Read(std::uint64_t offset, std::span<char> destination) const {
    if (walks_ > 0 && destination.size() <= kWindowSize / 4)
        return ReadThroughWindow(offset, destination);
    return file_.ReadInto(offset, destination);
}

std::size_t PdbFile::ReadThroughWindow(std::uint64_t offset, std::span<char> destination) const {
    auto holds = [&](const Window& w) {
        return offset >= w.start && offset - w.start + destination.size() <= w.bytes.size();
    };
    if (!holds(windows_[0])) {
        std::swap(windows_[0], windows_[1]);
        if (!holds(windows_[0])) {
            windows_[0].bytes.resize(kWindowSize);
            windows_[0].bytes.resize(file_.ReadInto(offset, windows_[0].bytes));
            windows_[0].start = offset;
        }
    }
    // Near the end of the file the window holds fewer bytes than were asked for.
    const Window& w = windows_[0];
    std::size_t from = offset >= w.start && offset - w.start < w.bytes.size()
                           ? static_cast<std::size_t>(offset - w.start)
                           : w.bytes.size();
    std::size_t count = std::min(destination.size(), w.bytes.size() - from);
    std::copy_n(w.bytes.data() + from, count, destination.data());
    return count;
}

void PdbFile::BeginWalk() const {
    ++walks_;
}

void PdbFile::EndWalk() const {
    if (--walks_ > 0) return;
    for (Window& w : windows_) w = Window();
}

std::uint32_t PdbFile::RecordOffset(std::uint32_t record) const {
    if (record >= RecordCount()) return 0;
    // List entries take 8 bytes and begin with the offset: record 2's is read at 78 + 16 = 94.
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
