// Opens a content directory made from the fuzz input and reads every descriptor, cell and text.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "database/ContentDatabase.h"
#include "support/ContentWalk.h"

namespace {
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    vg::fuzz::WriteContent(vg::fuzz::SplitInput(bytes, size), WorkDirectory());
    vg::ContentDatabase database;
    database.OpenDatabase(WorkDirectory());
    vg::test::ReadEverything(database);
    return 0;
}
