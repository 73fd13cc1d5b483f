#include "userdata/DamagedStoreFiles.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace vg {

namespace {

std::filesystem::path KeptName(const std::filesystem::path& file, const std::string& stamp,
                               int serial) {
    std::filesystem::path name = file;
    name += ".damaged-" + stamp;
    if (serial > 1) name += "-" + std::to_string(serial);
    return name;
}

std::string Stamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool CopyFile(StoreFileSystem& files, const std::filesystem::path& from,
              const std::filesystem::path& to) {
    const std::unique_ptr<StoreFile> source = files.OpenExisting(from, StoreFileSystem::Mode::Read);
    const std::filesystem::path unfinished = UnfinishedCopyPath(from);
    std::unique_ptr<StoreFile> copy = source ? files.Create(unfinished) : nullptr;
    const std::optional<std::uint64_t> size = source ? source->Size() : std::nullopt;
    bool written = copy && size;
    std::string piece;
    for (std::uint64_t at = 0; written && at < *size; at += piece.size()) {
        piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(*size - at, 1 << 20)));
        written = source->ReadAt(at, piece) && copy->Append(piece);
    }
    written = written && copy->Sync();
    copy.reset();
    if (written && files.RenameNoReplace(unfinished, to)) return true;
    files.Remove(unfinished);
    return false;
}

}  // namespace

std::filesystem::path UnfinishedCopyPath(const std::filesystem::path& file) {
    std::filesystem::path path = file;
    path += ".copying";
    return path;
}

std::optional<std::vector<std::filesystem::path>> KeepDamagedFiles(
    StoreFileSystem& files, const std::vector<std::filesystem::path>& copied,
    const std::vector<std::filesystem::path>& moved) {
    std::vector<std::filesystem::path> all;
    for (const auto* group : {&copied, &moved})
        for (const std::filesystem::path& file : *group)
            if (files.Exists(file)) all.push_back(file);
    if (all.empty()) return all;

    // One stamp for all, so that the names show which copies belong together.
    const std::string stamp = Stamp(files.Now());
    int serial = 1;
    const auto taken = [&](int n) {
        return std::ranges::any_of(
            all, [&](const std::filesystem::path& file) { return files.Exists(KeptName(file, stamp, n)); });
    };
    while (taken(serial))
        if (++serial > 1000) return std::nullopt;

    std::vector<std::filesystem::path> kept;
    for (const std::filesystem::path& file : all) {
        const std::filesystem::path name = KeptName(file, stamp, serial);
        const bool isCopy = std::ranges::find(copied, file) != copied.end();
        if (!(isCopy ? CopyFile(files, file, name) : files.RenameNoReplace(file, name)))
            return std::nullopt;
        kept.push_back(name);
    }
    files.SyncDirectory(all.front().parent_path());
    return kept;
}

}  // namespace vg
