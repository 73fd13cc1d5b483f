#include "launcher/ReaderProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <iostream>

#include "text/ExitStatus.h"

extern char** environ;

namespace vg {

namespace {
constexpr int kPassedOn[] = {SIGTERM, SIGINT, SIGHUP};

int StatusOf(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return WEXITSTATUS(waitStatus);
}

// Spawns the program with the signal mask the launcher had before it blocked anything, so the
// reader sees the signals as if started directly.
int Spawn(const std::filesystem::path& program, char* const argv[], const sigset_t& mask,
          pid_t& child) {
    posix_spawnattr_t attributes;
    if (int error = posix_spawnattr_init(&attributes)) return error;
    posix_spawnattr_setsigmask(&attributes, &mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const int error = posix_spawn(&child, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return error;
}
}  // namespace

int CannotStart(const std::filesystem::path& program, std::string_view reason) {
    std::cerr << "vantrelguide: cannot start " << program.string() << ": " << reason << '\n';
    return kExitCannotStart;
}

int RunAndWait(const std::filesystem::path& program, char* const argv[]) {
    // Every signal the launcher waits for is blocked before the reader exists and then taken
    // with sigwaitinfo: none can slip past between the start and the wait, and no handler runs.
    sigset_t waited;
    sigemptyset(&waited);
    for (int number : kPassedOn) sigaddset(&waited, number);
    sigaddset(&waited, SIGCHLD);
    sigset_t original;
    sigprocmask(SIG_BLOCK, &waited, &original);
    // An ignored SIGCHLD (inherited from the caller) would let the system reap the reader
    // before its status could be read.
    signal(SIGCHLD, SIG_DFL);

    pid_t child = 0;
    if (const int error = Spawn(program, argv, original, child)) {
        sigprocmask(SIG_SETMASK, &original, nullptr);
        return CannotStart(program, std::strerror(error));
    }
    for (;;) {
        const int received = sigwaitinfo(&waited, nullptr);
        if (received != SIGCHLD) {
            if (received > 0) kill(child, received);
            continue;
        }
        // SIGCHLD also comes when the reader is stopped or continued: only its end counts.
        int waitStatus = 0;
        if (waitpid(child, &waitStatus, WNOHANG) == child) {
            sigprocmask(SIG_SETMASK, &original, nullptr);
            return StatusOf(waitStatus);
        }
    }
}

}  // namespace vg
