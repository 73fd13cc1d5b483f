#include "authoring/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>

#include "database/RegularFile.h"

namespace vg {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error = errno) {
    throw std::runtime_error("cannot " + what + " " + path.string() + ": " + std::strerror(error));
}

// A name beside `path` that nothing else uses: its name, a tag and random letters.
fs::path UniqueBeside(const fs::path& path, const std::string& tag) {
    static std::mt19937_64 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    const char* letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix += letters[random() % 36];
    return path.parent_path() / ("." + path.filename().string() + tag + suffix);
}

void SyncPath(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("open", path);
    int result = ::fsync(fd);
    int error = errno;
    ::close(fd);
    if (result != 0) Fail("write to disk", path, error);
}

// Writes all of the bytes at the file's position; false (errno set) on failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes the parts one after the other, gathering the small ones (a content file has one per
// text) into fewer writes.
bool WriteParts(int fd, const std::vector<std::string_view>& parts) {
    constexpr std::size_t kGathered = 1 << 16;
    std::string gathered;
    for (std::string_view part : parts) {
        if (gathered.size() + part.size() > kGathered) {
            if (!WriteAll(fd, gathered)) return false;
            gathered.clear();
        }
        if (part.size() >= kGathered) {
            if (!WriteAll(fd, part)) return false;
        } else {
            gathered += part;
        }
    }
    return WriteAll(fd, gathered);
}

// Creates the file (it must not exist, and a link in its place is not followed), writes the
// parts one after the other and puts them on disk.
void WriteNewFile(const fs::path& path, const std::vector<std::string_view>& parts) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) Fail("create", path);
    if (!WriteParts(fd, parts)) {
        int error = errno;
        ::close(fd);
        Fail("write", path, error);
    }
    if (::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        Fail("write to disk", path, error);
    }
    if (::close(fd) != 0) Fail("write", path);
}

// Makes a new directory of a unique name beside `target`.
fs::path MakeStagingDirectory(const fs::path& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path staging = UniqueBeside(target, ".new-");
        if (::mkdir(staging.c_str(), 0777) == 0) return staging;
        if (errno != EEXIST) Fail("create", staging);
    }
    throw std::runtime_error("cannot find a free name beside " + target.string());
}

// Gives the staging directory what else the target holds: links to its files (the same files,
// not copies), copies of its symbolic links, and its permissions.
void CarryOver(const fs::path& target, const fs::path& staging,
               const std::set<std::string>& replaced) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) Fail("read", target);
    if (::chmod(staging.c_str(), info.st_mode & 07777) != 0)
        Fail("set the permissions of", staging);
    for (const fs::directory_entry& entry : fs::directory_iterator(target)) {
        std::string name = entry.path().filename().string();
        if (replaced.contains(name)) continue;
        fs::path to = staging / name;
        if (entry.is_symlink()) {
            fs::create_symlink(fs::read_symlink(entry.path()), to);
        } else if (entry.is_directory()) {
            throw std::runtime_error("cannot write into " + target.string() + ": it holds the " +
                                     "directory " + name + ", which a content directory may not");
        } else if (::link(entry.path().c_str(), to.c_str()) != 0) {
            fs::copy_file(entry.path(), to);
        }
    }
}

// Swaps the directories' contents by one rename where the file system allows it; elsewhere the
// old one steps aside first, which leaves no directory (never a mix) for a moment.
void SwapIn(const fs::path& staging, const fs::path& target) {
    if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
        return;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) Fail("replace", target);
    fs::path aside = UniqueBeside(target, ".old-");
    if (::rename(target.c_str(), aside.c_str()) != 0) Fail("replace", target);
    if (::rename(staging.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::rename(aside.c_str(), target.c_str());
        Fail("replace", target, error);
    }
    if (::rename(aside.c_str(), staging.c_str()) != 0) Fail("clean up", aside);
}

// After the swap `old` holds the previous directory. Anything created in the directory while
// the new one was being prepared goes back into it; the rest is removed.
void Retire(const fs::path& old, const fs::path& target) {
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(old, ignored))
        if (!fs::exists(fs::symlink_status(target / entry.path().filename())))
            fs::rename(entry.path(), target / entry.path().filename(), ignored);
    fs::remove_all(old, ignored);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    return ReadRegularFile(path);
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    fs::path temporary = UniqueBeside(path, ".tmp-");
    try {
        WriteNewFile(temporary, {bytes});
        if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("replace", path);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

void WriteFilesAtomically(const std::filesystem::path& directory,
                          const std::vector<OutputFile>& files) {
    std::error_code error;
    fs::path target = fs::weakly_canonical(fs::absolute(directory), error);
    if (error)
        throw std::runtime_error("cannot resolve " + directory.string() + ": " + error.message());
    if (target.filename().empty()) target = target.parent_path();
    fs::create_directories(target.parent_path(), error);
    if (error)
        throw std::runtime_error("cannot create " + target.parent_path().string() + ": " +
                                 error.message());
    bool exists = fs::is_directory(target);
    if (!exists && fs::exists(fs::symlink_status(target)))
        throw std::runtime_error("cannot write into " + target.string() + ": not a directory");

    fs::path staging = MakeStagingDirectory(target);
    try {
        std::set<std::string> replaced;
        for (const OutputFile& file : files) replaced.insert(file.name);
        if (exists) CarryOver(target, staging, replaced);
        for (const OutputFile& file : files) WriteNewFile(staging / file.name, file.parts);
        SyncPath(staging);
        if (exists) {
            SwapIn(staging, target);
        } else if (::rename(staging.c_str(), target.c_str()) != 0) {
            Fail("create", target);
        }
    } catch (const fs::filesystem_error& failure) {
        fs::remove_all(staging, error);
        throw std::runtime_error(failure.what());
    } catch (...) {
        fs::remove_all(staging, error);
        throw;
    }
    // The new files are in place: what remains is only tidying up.
    int fd = ::open(target.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (exists) Retire(staging, target);
}

}  // namespace vg
