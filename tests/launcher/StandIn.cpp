// Stands in for the reader in the launcher's tests. It writes the arguments it received to the
// file $STANDIN_REPORT (each followed by a NUL), then, as the environment asks:
//   STANDIN_AWAIT_SIGNALS=1  waits for SIGTERM, SIGINT or SIGHUP and exits with 100 + it
//                            ("ready" on stdout once it waits)
//   STANDIN_RAISE=N          ends by signal N
//   STANDIN_EXIT=N           exits with N (default 0)
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {
void ExitWithSignal(int signal) {
    ::_exit(100 + signal);
}

int IntegerFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (const char* report = std::getenv("STANDIN_REPORT")) {
        std::ofstream out(report, std::ios::binary);
        for (int i = 0; i < argc; ++i) out << argv[i] << '\0';
    }
    if (IntegerFromEnvironment("STANDIN_AWAIT_SIGNALS")) {
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, ExitWithSignal);
        std::puts("ready");
        std::fflush(stdout);
        for (;;) ::pause();
    }
    if (const int signal = IntegerFromEnvironment("STANDIN_RAISE")) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
    return IntegerFromEnvironment("STANDIN_EXIT");
}
