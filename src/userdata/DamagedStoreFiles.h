#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "userdata/StoreFileSystem.h"

namespace vg {

// Keeps the files of a damaged store beside it, before the store is repaired, under names of
// their own: "NAME.damaged-YYYYMMDD-HHMMSS" in local time, with "-2", "-3", ... after it when
// a name of that second is taken, so that no earlier copy is ever replaced. The store's own
// files (`copied`) are copied, every byte put on the disk; files that are no part of the store
// (`moved`: an unproven compaction's) are only renamed. Files that are not there are skipped.
// Returns the names given; nothing when any file could not be kept, and then the store must not
// be changed.
std::optional<std::vector<std::filesystem::path>> KeepDamagedFiles(
    StoreFileSystem& files, const std::vector<std::filesystem::path>& copied,
    const std::vector<std::filesystem::path>& moved);

// Where the copy of `file` is written before it takes its name. What a killed program left there
// is no copy, and is removed as the store opens.
std::filesystem::path UnfinishedCopyPath(const std::filesystem::path& file);

}  // namespace vg
