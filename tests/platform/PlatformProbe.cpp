// Runs one platform service in a process of its own, for the tests that need several processes
// or real signals:
//   vg_platform_probe single-instance NAME GATE
//       prints "waiting" and waits until the FIFO GATE is opened for writing (which releases
//       every probe waiting on it at the same moment), then tries to become the one instance called
//       NAME and prints "primary" or "secondary"; a primary keeps its place until stdin ends.
//   vg_platform_probe termination [FIFO]
//       prints "ready", then runs the event loop, or blocks opening FIFO (a read that never
//       ends); prints "requested" and exits with 0 when asked to end in order.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <iostream>
#include <string>

#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"

namespace {
constexpr int kExitUsage = 64;

int ProbeSingleInstance(QCoreApplication& app, const QString& name, const char* gate) {
    std::cout << "waiting" << std::endl;
    const int opened = ::open(gate, O_RDONLY);
    if (opened < 0) return 2;
    ::close(opened);
    vg::SingleInstance instance(name);
    const bool primary = instance.BecomePrimary();
    std::cout << (primary ? "primary" : "secondary") << std::endl;
    if (!primary) return 0;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.quit();
    });
    return app.exec();
}

int ProbeTermination(QCoreApplication& app, const char* fifo) {
    vg::TerminationSignals termination(std::chrono::seconds(1));
    QObject::connect(&termination, &vg::TerminationSignals::terminationRequested, &app, [&app] {
        std::cout << "requested" << std::endl;
        app.quit();
    });
    std::cout << "ready" << std::endl;
    if (fifo) return ::open(fifo, O_RDONLY) >= 0 ? 3 : 4;  // blocks: no writer ever comes
    return app.exec();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string probe = argc > 1 ? argv[1] : "";
    if (probe == "single-instance" && argc == 4)
        return ProbeSingleInstance(app, QString::fromLocal8Bit(argv[2]), argv[3]);
    if (probe == "termination" && argc <= 3)
        return ProbeTermination(app, argc == 3 ? argv[2] : nullptr);
    std::cerr << "usage: vg_platform_probe single-instance NAME GATE | termination [FIFO]\n";
    return kExitUsage;
}
