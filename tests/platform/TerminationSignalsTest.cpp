/*
 * Starts a separate probe program in its termination mode and sends it real signals, so that the
 * end of the process can be judged from outside. A probe started without arguments must finish
 * cleanly for each of three signals. A probe given a FIFO to read must be ended by the signal
 * itself. Both tests wait for the probe's ready line first, because a signal sent earlier could
 * reach it before it is set up.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QProcess>

#include "support/TempDir.h"

namespace vg {
namespace {

// The probe runs TerminationSignals with a grace period of one second.
class TerminationSignalsTest : public ::testing::Test {
  protected:
    void Start(const QStringList& arguments) {
        probe_.start(QStringLiteral(VG_PLATFORM_PROBE),
                     QStringList{QStringLiteral("termination")} + arguments);
        ASSERT_TRUE(probe_.waitForStarted());
        while (!probe_.canReadLine()) ASSERT_TRUE(probe_.waitForReadyRead(10000));
        // Taking this line out of the buffer leaves only what follows the signal for the later
        // readAll.
        ASSERT_EQ(probe_.readLine(), "ready\n");
    }

    QProcess probe_;
};

TEST_F(TerminationSignalsTest, AskTheEventLoopToEndInOrder) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // The same QProcess is used again on each pass, which works because the previous run has
        // finished by then.
        Start({});
        ::kill(static_cast<pid_t>(probe_.processId()), signal);
        ASSERT_TRUE(probe_.waitForFinished(10000)) << strsignal(signal);
        EXPECT_EQ(probe_.exitStatus(), QProcess::NormalExit) << strsignal(signal);
        EXPECT_EQ(probe_.exitCode(), 0);
        EXPECT_EQ(probe_.readAll(), "requested\n");
    }
}

TEST_F(TerminationSignalsTest, EndTheProgramWhileAReadBlocks) {
    test::TempDir dir;
    const std::string fifo = (dir / "Data.pdb").string();
    // No process opens this FIFO for writing, so a blocking read of it never gets any data.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Start({QString::fromStdString(fifo)});
    ::kill(static_cast<pid_t>(probe_.processId()), SIGTERM);
    // Ended by SIGTERM itself once the grace period is over, not by anything else.
    ASSERT_TRUE(probe_.waitForFinished(10000));
    EXPECT_EQ(probe_.exitStatus(), QProcess::CrashExit);
    // For a process ended by a signal, the exit code is the signal's number.
    EXPECT_EQ(probe_.exitCode(), SIGTERM);
    EXPECT_EQ(probe_.readAll(), "");
}

}  // namespace
}  // namespace vg
