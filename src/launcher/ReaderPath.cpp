/*
 * Finds the running program's file through /proc and builds the reader's path in the same
 * directory.
 */
#include "launcher/ReaderPath.h"

#include "launcher/LauncherStrings.h"

namespace vg {

std::filesystem::path ReaderBeside(const std::filesystem::path& launcher) {
    return std::filesystem::path(launcher).replace_filename(LauncherString(kStrReaderFileName));
}

// On failure the path is empty and `error` is set; callers must check it.
std::filesystem::path OwnProgramFile(std::error_code& error) {
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

}  // namespace vg
