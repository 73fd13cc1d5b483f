#pragma once

#include <filesystem>

namespace vg {

// Whether the directory holds a file of the user's bookmarks or notes.
bool HoldsUserLists(const std::filesystem::path& directory);

}  // namespace vg
