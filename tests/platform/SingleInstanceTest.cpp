/*
 * Checks that one SingleInstance of a name becomes primary and later ones do not: within a
 * process, after a crash, and among processes that start together. The first two tests put the
 * process id into the name, so test runs side by side do not meet. The race test gives its probes
 * a runtime directory of their own and steers them through a FIFO, their output and their input.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/SingleInstance.h"
#include "support/TempDir.h"

namespace vg {
namespace {

TEST(SingleInstance, ASecondStartRaisesTheFirst) {
    const QString name = QStringLiteral("vg-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(name);
    ASSERT_TRUE(first.BecomePrimary());
    // The spy must listen before the second start, which is what triggers the signal.
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    SingleInstance second(name);
    EXPECT_FALSE(second.BecomePrimary());
    // Waiting runs the event loop, so the first instance can handle the request; it gives up after
    // two seconds.
    EXPECT_TRUE(raised.wait(2000));
}

TEST(SingleInstance, AStaleSocketFileDoesNotStopTheNextStart) {
    const QString name = QStringLiteral("vg-stale-%1").arg(QCoreApplication::applicationPid());
    // What a reader that crashed leaves behind: the socket file, with nobody listening.
    const QByteArray path =
        (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + '/' + name)
            .toLocal8Bit();
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Strictly less leaves room for the zero byte after the path, which the cleared structure
    // already holds.
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int crashed = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind creates the socket file, and closing the socket does not remove it. Without a listen
    // call, connecting to it is refused, as after a crash.
    ASSERT_EQ(::bind(crashed, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(crashed);

    SingleInstance first(name);
    EXPECT_TRUE(first.BecomePrimary());
    // Shows that the first instance can really be reached at the reused path, and did not merely
    // report success.
    SingleInstance second(name);
    EXPECT_FALSE(second.BecomePrimary());
}

// Starts that happen at the same moment, each in a process of its own: exactly one of them
// becomes the primary instance, every time.
TEST(SingleInstance, OfStartsAtTheSameMomentExactlyOneBecomesPrimary) {
    constexpr int kRounds = 10;
    constexpr int kStarts = 6;
    test::TempDir runtime;
    const std::string gate = (runtime / "gate").string();
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt takes its runtime location from this variable, which keeps the probes' files inside the
    // temporary directory.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.Path()));
    auto readLine = [](QProcess& probe) {
        // Output may arrive in pieces, so it waits until a whole line is there. On a timeout or an
        // ended process the empty result fails the caller's comparison.
        while (!probe.canReadLine())
            if (!probe.waitForReadyRead(10000)) return QByteArray();
        return probe.readLine().trimmed();
    };
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < kStarts; ++i) {
            // A QProcess can be neither copied nor moved, so the vector holds pointers.
            auto& probe = starts.emplace_back(std::make_unique<QProcess>());
            probe->setProcessEnvironment(environment);
            probe->start(QStringLiteral(VG_PLATFORM_PROBE),
                         {QStringLiteral("single-instance"), QStringLiteral("race"),
                          QString::fromStdString(gate)});
            ASSERT_TRUE(probe->waitForStarted());
        }
        // Opening the gate before every probe has reported would let a slow one start late and
        // miss the race.
        for (auto& probe : starts) ASSERT_EQ(readLine(*probe), "waiting");
        // Opening the gate for writing releases every probe waiting to read it, all at once.
        const int gateOpen = ::open(gate.c_str(), O_WRONLY);
        int primaries = 0;
        // All answers are read before any input is closed. A primary keeps its place until its
        // input ends, so ending one early could let another probe become primary too.
        for (auto& probe : starts) {
            const QByteArray answer = readLine(*probe);
            ASSERT_TRUE(answer == "primary" || answer == "secondary") << answer.constData();
            primaries += answer == "primary";
        }
        ::close(gateOpen);
        EXPECT_EQ(primaries, 1) << "round " << round;
        for (auto& probe : starts) {
            // End of input is what makes the primary quit. The next round then starts with the
            // same name and directory, with no instance still running.
            probe->closeWriteChannel();
            EXPECT_TRUE(probe->waitForFinished(10000));
            EXPECT_EQ(probe->exitCode(), 0);
        }
    }
}

}  // namespace
}  // namespace vg
