#include "database/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vg {

RegularFile::~RegularFile() {
    Close();
}

// The source is left at -1, so its destructor does not close the descriptor that now belongs here.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    // On self-assignment, Close would drop the descriptor before it could be taken over.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

bool RegularFile::Open(const std::filesystem::path& path) {
    Close();
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return false;
    // O_NONBLOCK: should a FIFO take the file's place after the check, the open returns at once.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat opened {};
    // Device and inode together identify a file: a mismatch means the path came to name another
    // one between the two calls.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != before.st_dev ||
        opened.st_ino != before.st_ino) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(opened.st_size);
    return true;
}

void RegularFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

std::optional<std::string> RegularFile::Read(std::uint64_t offset, std::uint64_t length) const {
    if (fd_ < 0) return std::nullopt;
    if (offset >= size_) return std::string();
    if (length > size_ - offset) length = size_ - offset;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t done = 0;
    if (!ReadFully(offset, bytes, done)) return std::nullopt;
    bytes.resize(done);
    return bytes;
}

std::size_t RegularFile::ReadInto(std::uint64_t offset, std::span<char> destination) const {
    if (fd_ < 0 || offset >= size_) return 0;
    if (destination.size() > size_ - offset)
        destination = destination.first(static_cast<std::size_t>(size_ - offset));
    std::size_t done = 0;
    return ReadFully(offset, destination, done) ? done : 0;
}

bool RegularFile::ReadFully(std::uint64_t offset, std::span<char> destination,
                            std::size_t& done) const {
    while (done < destination.size()) {
        ssize_t got = ::pread(fd_, destination.data() + done, destination.size() - done,
                              static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;  // the file has shrunk since it was opened
        done += static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path) {
    RegularFile file;
    if (!file.Open(path)) return std::nullopt;
    return file.Read(0, file.Size());
}

}  // namespace vg
