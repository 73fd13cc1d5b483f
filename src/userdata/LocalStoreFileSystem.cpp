#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "userdata/StoreFileSystem.h"

namespace vg {

namespace {

class LocalFile : public StoreFile {
  public:
    explicit LocalFile(int fd) : fd_(fd) {}
    ~LocalFile() override { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    LocalFile(const LocalFile&) = delete;
    LocalFile& operator=(const LocalFile&) = delete;

    std::optional<std::uint64_t> Size() const override {
        struct stat status {};
        if (::fstat(fd_, &status) != 0) return std::nullopt;
        return static_cast<std::uint64_t>(status.st_size);
    }

    bool ReadAt(std::uint64_t offset, std::span<char> destination) const override {
        std::size_t done = 0;
        // pread may deliver less than asked for, so the loop continues from what has arrived.
        while (done < destination.size()) {
            const ssize_t n = ::pread(fd_, destination.data() + done, destination.size() - done,
                                      static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            // Zero means the file ended early. That fails the whole read, though the front of the
            // destination may already be overwritten.
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool Append(std::string_view bytes) override {
        // Written at the size found before the write rather than through an appending
        // descriptor, so the bytes land exactly where the store's new entry says they begin.
        const std::optional<std::uint64_t> end = Size();
        if (!end) return false;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(*end + done));
            if (n < 0 && errno == EINTR) continue;
            // The bytes written so far stay in the file, so a failed append can leave it longer
            // than before.
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool Sync() override { return ::fsync(fd_) == 0; }

  private:
    int fd_;
};

// Opens without blocking and checks the type once open, so that a FIFO or a device in the
// store's place counts as missing instead of hanging the program.
std::unique_ptr<StoreFile> OpenRegular(const std::filesystem::path& path, int flags) {
    // The mode 0644 matters only when the call creates the file, and the umask narrows it further.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return nullptr;
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file checked is the file used.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<LocalFile>(fd);
}

class LocalFileSystem : public StoreFileSystem {
  public:
    std::unique_ptr<StoreFile> OpenExisting(const std::filesystem::path& path, Mode mode) override {
        return OpenRegular(path, mode == Mode::Read ? O_RDONLY : O_RDWR);
    }

    std::unique_ptr<StoreFile> Create(const std::filesystem::path& path) override {
        // Truncation empties a file already there.
        return OpenRegular(path, O_RDWR | O_CREAT | O_TRUNC);
    }

    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // An existing target is replaced in one step; a move to another file system fails.
        return std::rename(from.c_str(), to.c_str()) == 0;
    }

    bool RenameNoReplace(const std::filesystem::path& from,
                         const std::filesystem::path& to) override {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        // A file system without the flag: a second link never replaces what is there either.
        if (errno != EINVAL && errno != ENOSYS) return false;
        return ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
    }

    bool Remove(const std::filesystem::path& path) override {
        // A file already gone counts as removed, so removing twice succeeds.
        return ::unlink(path.c_str()) == 0 || errno == ENOENT;
    }

    bool Exists(const std::filesystem::path& path) override {
        struct stat status {};
        // lstat does not follow links, so a dangling link exists. Other errors, such as a denied
        // directory, also count as existing, because absence is not proven.
        return ::lstat(path.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
    }

    bool SyncDirectory(const std::filesystem::path& directory) override {
        // The parent path of a bare file name is empty and stands for the current directory.
        const int fd =
            ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool synced = ::fsync(fd) == 0;
        ::close(fd);
        return synced;
    }

    bool CanChange(const std::filesystem::path& path) override {
        const char* name = path.empty() ? "." : path.c_str();
        struct stat status {};
        if (::stat(name, &status) != 0) return errno == ENOENT;
        return (status.st_mode & 0222) != 0 && ::access(name, W_OK) == 0;
    }
};

}  // namespace

StoreFileSystem& LocalStoreFileSystem() {
    // Built at the first call and shared by all callers; it holds no state of its own.
    static LocalFileSystem files;
    return files;
}

}  // namespace vg
