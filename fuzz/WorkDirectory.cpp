/*
 * Makes one directory per process on first use, named by the process id so that runs side by side
 * do not mix their files, and returns that same path, emptied when asked.
 */
#include "WorkDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vg::fuzz {

const std::filesystem::path& WorkDirectory() {
    static const std::filesystem::path directory = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
        std::filesystem::path path = base / ("vg-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] { std::filesystem::remove_all(WorkDirectory()); });
        return path;
    }();
    return directory;
}

const std::filesystem::path& EmptyWorkDirectory() {
    const std::filesystem::path& directory = WorkDirectory();
    // Removes the entries but keeps the directory, since the initializer that creates it runs
    // once.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        std::filesystem::remove_all(entry.path());
    return directory;
}

}  // namespace vg::fuzz
