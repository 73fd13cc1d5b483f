#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace vg {

// A file opened for reading only when it is a regular file: it is checked before it is opened,
// opened without blocking and checked again once open, so a FIFO, a device or a directory in its
// place counts as missing and can neither block the open nor be read without end. Reads never
// pass the size the open found.
class RegularFile {
  public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // False (and the file stays closed) when it is missing, not a regular file or unreadable.
    bool Open(const std::filesystem::path& path);
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    std::uint64_t Size() const { return size_; }

    // The bytes [offset, offset + length) that lie inside the size found at the open; fewer when
    // the file has shrunk since. Nothing when the read fails.
    std::optional<std::string> Read(std::uint64_t offset, std::uint64_t length) const;
    // Fills the start of `destination` with the bytes from `offset` that lie inside the size
    // found at the open and returns how many it filled: fewer when the file has shrunk since,
    // none when the read fails. The rest of `destination` is left as it was.
    std::size_t ReadInto(std::uint64_t offset, std::span<char> destination) const;

  private:
    // Reads until `destination` is full or the file ends, counting in `done`; false when a read
    // fails.
    bool ReadFully(std::uint64_t offset, std::span<char> destination, std::size_t& done) const;

    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// The whole of a regular file, or nothing when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path);

}  // namespace vg
