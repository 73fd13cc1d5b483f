#pragma once

#include <filesystem>
#include <string_view>

namespace vg {

// Starts the program with the given argument vector (argv[0] included, null-terminated) and
// the launcher's environment, without a shell, and waits for it to end. SIGTERM, SIGINT and
// SIGHUP that reach the launcher meanwhile are passed on to it. Returns its exit status, or
// 128 + the signal that ended it; when it cannot be started, says why on stderr and returns
// kExitCannotStart.
int RunAndWait(const std::filesystem::path& program, char* const argv[]);

// Says on stderr that the program cannot be started and why; returns kExitCannotStart.
int CannotStart(const std::filesystem::path& program, std::string_view reason);

}  // namespace vg
