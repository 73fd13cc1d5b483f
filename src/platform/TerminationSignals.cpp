#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace vg {

namespace {
constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Shared with the handlers, which may only write to a pipe and set the alarm; the event loop
// reads the other end of the pipe.
int signalPipe[2] = {-1, -1};
unsigned graceSeconds = 0;
volatile std::sig_atomic_t firstSignal = 0;

void OnTerminationSignal(int signal) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    if (firstSignal != 0) return;
    firstSignal = signal;
    ::alarm(graceSeconds);
}

// The grace period is over: end by the signal that asked for it, with its default action.
void OnGraceOver(int) {
    // An alarm nobody here set ends the process as it would have without this handler.
    const int signal = firstSignal != 0 ? static_cast<int>(firstSignal) : SIGALRM;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    ::_exit(128 + signal);  // only reached if the signal is blocked in this thread
}

void Install(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}
}  // namespace

TerminationSignals::TerminationSignals(std::chrono::seconds grace, QObject* parent)
    : QObject(parent) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        emit terminationRequested();
    });
    graceSeconds = static_cast<unsigned>(grace.count());
    firstSignal = 0;
    Install(SIGALRM, OnGraceOver);
    for (int signal : kTerminationSignals) Install(signal, OnTerminationSignal);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) return;
    // A grace period already running stays armed: it still ends a process whose shutdown hangs.
    for (int signal : kTerminationSignals) std::signal(signal, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

}  // namespace vg
