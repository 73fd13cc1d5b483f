#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace vg {

// One open file of a record store. Every call reports whether it did all it was asked; a store
// treats anything less as a failure of the operation it was running.
class StoreFile {
  public:
    virtual ~StoreFile() = default;

    // The size of the file now; nothing when it cannot be found.
    virtual std::optional<std::uint64_t> Size() const = 0;
    // Fills `destination` from `offset`; false when the file ends first or the read fails.
    virtual bool ReadAt(std::uint64_t offset, std::span<char> destination) const = 0;
    // Adds the bytes at the end of the file.
    virtual bool Append(std::string_view bytes) = 0;
    // Puts what was written on the disk.
    virtual bool Sync() = 0;
};

// The file operations a record store needs, kept behind one interface so that tests can make any
// single call fail, or stop every call from one on as a killed program would.
class StoreFileSystem {
  public:
    enum class Mode { Read, ReadWrite };

    virtual ~StoreFileSystem() = default;

    // An existing regular file, or nothing when it is missing or cannot be opened so.
    virtual std::unique_ptr<StoreFile> OpenExisting(const std::filesystem::path& path,
                                                    Mode mode) = 0;
    // A new empty file in place of whatever was there, open for reading and writing.
    virtual std::unique_ptr<StoreFile> Create(const std::filesystem::path& path) = 0;
    // Puts `from` in place of `to` in one step.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Gives `from` the name `to` in one step, but only when nothing is there: false, and nothing
    // moved, when `to` is taken.
    virtual bool RenameNoReplace(const std::filesystem::path& from,
                                 const std::filesystem::path& to) = 0;
    // True when the file is gone, also when it was not there.
    virtual bool Remove(const std::filesystem::path& path) = 0;
    // False only when surely nothing is there: a path that cannot be looked at counts as taken,
    // so that no decision to create or discard a file rests on a failed look.
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // Puts the directory's entries (renames, new files) on the disk.
    virtual bool SyncDirectory(const std::filesystem::path& directory) = 0;
    // False when the file or directory is there and may not be changed: this program lacks the
    // right, or nobody has it (no write permission bit at all), which the user's wish to keep it
    // as it is, and holds even for a program that could override it.
    virtual bool CanChange(const std::filesystem::path& path) = 0;

    // The time that names the copies of a damaged store.
    virtual std::time_t Now() { return std::time(nullptr); }
};

// The machine's own file system.
StoreFileSystem& LocalStoreFileSystem();

}  // namespace vg
