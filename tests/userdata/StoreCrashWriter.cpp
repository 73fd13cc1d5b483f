// A writer of a record store that the crash tests kill:
//
//   vg_store_crash_writer DIR OPERATION K
//       Opens (or creates) the store in DIR and runs one operation on it: create (the opening
//       alone), add, update, delete or compact. The file layer kills the program with SIGKILL at
//       its K-th call; K = 0 never. Exit status 0 when the operation succeeded, 1 when the store
//       refused it, 2 when the store did not open, 3 for a wrong command line.
//
//   vg_store_crash_writer DIR random SEED LOG
//       Runs the random session SEED on the store until it is killed, appending to LOG the
//       number of each operation once the store has returned 0 for it, one number a line.
//       Exit status 1 as soon as the store refuses an operation.

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "userdata/FaultyStoreFileSystem.h"
#include "userdata/StoreOperation.h"

namespace {

using vg::test::FaultyStoreFileSystem;

int RunOne(const std::filesystem::path& directory, const std::string& name, int killAt) {
    const std::optional<vg::test::StoreOperation> operation = vg::test::NamedOperation(name);
    if (!operation && name != "create") return 3;
    FaultyStoreFileSystem files(
        killAt > 0 ? FaultyStoreFileSystem::Fault::Kill : FaultyStoreFileSystem::Fault::None,
        killAt);
    files.SetKillAction([] { std::raise(SIGKILL); });
    vg::RecordStore store = vg::test::OpenTestStore(directory, files);
    if (store.Failed()) return 2;
    if (operation && operation->Run(store) != 0) return 1;
    return 0;
}

int RunRandom(const std::filesystem::path& directory, std::uint32_t seed, const char* logPath) {
    const int log = ::open(logPath, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) return 3;
    // No file is synced: a killed program loses nothing it has written.
    FaultyStoreFileSystem files;
    vg::RecordStore store = vg::test::OpenTestStore(directory, files);
    if (store.Failed()) return 2;
    for (int serial = 0;; ++serial) {
        const vg::test::StoreOperation operation =
            vg::test::RandomOperation(seed, serial, store.RecordCount());
        if (operation.Run(store) != 0) return 1;
        // One write per line, so the log never holds a part of a number.
        const std::string line = std::to_string(serial) + "\n";
        if (::write(log, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 3;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4) return RunOne(argv[1], argv[2], std::atoi(argv[3]));
    if (argc == 5 && std::string(argv[2]) == "random")
        return RunRandom(argv[1], static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)),
                         argv[4]);
    return 3;
}
