// Reader start-up and page display, each beside the bare Qt work it is built on.
//   BM_StartupToHome   main window, content check, font, navigator, the views made at start
//                      (the others are made as first opened), home page shown
//   BM_BareQtWindow    a plain 240 x 294 widget shown the same way
//   BM_FollowLink      a link tap on a content page until the page is laid out
//   BM_SetHtml         QTextBrowser::setHtml of the same HTML, laid out
//   BM_OpenIndexPage   from the home page to the index shown and painted
//   BM_OpenContentPage from the home page to a content page shown and painted
//   BM_ProcessReader   `VantrelGuide --screenshot` as a new process, less the intro's 500 ms
//   BM_ProcessBareQt   `bench_bare_window` (a plain window saved the same way) as a new process
//   BM_ProcessStartupCpu  the CPU time of the two processes, run in alternating pairs: the
//                      medians and the median of the pairs' ratios (bench/startup-instructions
//                      gives the same comparison in instructions)
// The intro screen's fixed half second is left out: it is a timer, not work.
// Handbook: the sample beside this program, or $VANTREL_CONTENT, else a small test handbook.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextBrowser>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "database/PageKind.h"
#include "pages/PageDirectory.h"
#include "pages/PageText.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/Fixtures.h"
#include "support/ReaderHandbook.h"
#include "support/TempDir.h"
#include "text/LinkAddress.h"
#include "views/common/SharedFonts.h"
#include "views/home/GroupsView.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"
#include "views/intro/IntroScreen.h"

namespace {

using namespace vg;

std::filesystem::path ContentDirectory() {
    static test::TempDir fallback;
    std::filesystem::path directory = ProgramPaths::Resolve(std::nullopt).contentDirectory;
    if (std::filesystem::exists(directory / "Data.pdb")) return directory;
    if (!std::filesystem::exists(fallback / "Data.pdb"))
        test::WriteHandbook(test::ReaderHandbook(), fallback.Path());
    return fallback.Path();
}

ProgramPaths Paths() {
    static test::TempDir config;
    ProgramPaths paths = ProgramPaths::Resolve(ContentDirectory());
    paths.configDirectory = config.Path();
    return paths;
}

// A running reader on the home page.
struct Reader {
    Reader() : program(Paths()), window(program, false) {
        window.Create();
        program.startupStage = kStageCreatingViews;
        Navigator& navigator = *window.GetNavigator();
        navigator.CreateViews();
        navigator.CreateMenuBar();
        navigator.FollowLink("L000000");
        QApplication::processEvents();
    }
    Program program;
    MainWindow window;
};

void BM_StartupToHome(benchmark::State& state) {
    for (auto _ : state) {
        auto reader = std::make_unique<Reader>();
        benchmark::DoNotOptimize(reader->window.GetNavigator()->Find<GroupsView>()->grab());
        state.PauseTiming();  // the reader's end is not part of its start
        reader.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToHome)->Unit(benchmark::kMillisecond);

void BM_BareQtWindow(benchmark::State& state) {
    for (auto _ : state) {
        QWidget window;
        window.setFixedSize(240, 294);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond);

// Two content pages of the handbook with some substance; a tap goes from one to the other.
std::vector<std::string> ContentLinks(Reader& reader) {
    std::vector<std::string> links;
    for (const char* link : {"L0b0002", "L0b0003", "L090001", "L040001", "L040002"})
        if (links.size() < 2 &&
            ComposeLinkedPage(reader.program.database, reader.program.pages, link))
            links.push_back(link);
    return links;
}

void BM_FollowLink(benchmark::State& state) {
    Reader reader;
    const std::vector<std::string> links = ContentLinks(reader);
    Navigator& navigator = *reader.window.GetNavigator();
    std::size_t next = 0;
    for (auto _ : state) {
        navigator.FollowLink(links[next++ % links.size()]);
        benchmark::DoNotOptimize(navigator.Html()->Viewer()->document()->size());
    }
    state.SetLabel(links.front() + " " + links.back());
}
BENCHMARK(BM_FollowLink)->Unit(benchmark::kMicrosecond);

void BM_SetHtml(benchmark::State& state) {
    Reader reader;
    const std::vector<std::string> links = ContentLinks(reader);
    std::vector<QString> pages;
    for (const std::string& link : links)
        pages.push_back(QString::fromStdString(
            ComposeLinkedPage(reader.program.database, reader.program.pages, link)->html));
    // The same page in the same place and at the same text size as in the reader.
    QTextBrowser browser;
    browser.document()->setDefaultFont(MakeCellFont(16));
    browser.setFrameShape(QFrame::NoFrame);
    browser.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser.setGeometry(0, 17, 240, 251);
    browser.show();
    std::size_t next = 0;
    for (auto _ : state) {
        browser.setHtml(pages[next++ % pages.size()]);
        benchmark::DoNotOptimize(browser.document()->size());
    }
    state.SetLabel(links.front() + " " + links.back());
}
BENCHMARK(BM_SetHtml)->Unit(benchmark::kMicrosecond);

// From the home page to the page of the link, until the main window has painted it.
void OpenUntilPainted(benchmark::State& state, Reader& reader, const std::string& link) {
    Navigator& navigator = *reader.window.GetNavigator();
    for (auto _ : state) {
        state.PauseTiming();
        navigator.FollowLink("L000000");
        QApplication::processEvents();
        state.ResumeTiming();
        navigator.FollowLink(link);
        reader.window.repaint();
    }
    state.SetLabel(link);
}

void BM_OpenIndexPage(benchmark::State& state) {
    Reader reader;
    const int index = reader.program.database.FirstTableOfKind(kIndexPage);
    OpenUntilPainted(state, reader, MakeLinkAddress(index + 1, 0));
}
BENCHMARK(BM_OpenIndexPage)->Unit(benchmark::kMicrosecond);

void BM_OpenContentPage(benchmark::State& state) {
    Reader reader;
    OpenUntilPainted(state, reader, ContentLinks(reader).front());
}
BENCHMARK(BM_OpenContentPage)->Unit(benchmark::kMicrosecond);

// Runs a program beside this one to its end; its wall time less `fixedMs` is the iteration's.
void RunProgram(benchmark::State& state, const QString& name, QStringList arguments,
                double fixedMs) {
    const QString program = QCoreApplication::applicationDirPath() + "/" + name;
    static test::TempDir output;
    arguments << QString::fromStdString((output / "shot.png").string());
    // The reader's settings go to a directory of the benchmark's own, not the user's.
    static test::TempDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VANTREL_CONFIG"), QString::fromStdString(config.Path()));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            state.SkipWithError("the program did not run");
            return;
        }
        state.SetIterationTime((clock.nsecsElapsed() / 1e6 - fixedMs) / 1000.0);
    }
}

void BM_ProcessReader(benchmark::State& state) {
    RunProgram(state, "VantrelGuide", {"--screenshot"}, IntroScreen::kTimerPeriodMs);
}
BENCHMARK(BM_ProcessReader)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ProcessBareQt(benchmark::State& state) {
    RunProgram(state, "bench_bare_window", {}, 0);
}
BENCHMARK(BM_ProcessBareQt)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The CPU seconds (user and system) a program beside this one takes to run to its end; a
// negative number when it cannot be started or fails.
double ProcessCpuSeconds(const std::string& name, std::vector<std::string> arguments) {
    const std::string program = (QCoreApplication::applicationDirPath() + "/").toStdString() + name;
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_ProcessStartupCpu(benchmark::State& state) {
    static test::TempDir output;
    const std::string shot = (output / "shot.png").string();
    qputenv("VANTREL_CONFIG", QByteArray::fromStdString((output / "config").string()));
    std::vector<double> reader, bare, ratios;
    for (auto _ : state) {
        reader.push_back(ProcessCpuSeconds("VantrelGuide", {"--screenshot", shot}));
        bare.push_back(ProcessCpuSeconds("bench_bare_window", {shot}));
        if (reader.back() < 0 || bare.back() < 0) {
            state.SkipWithError("the program did not run");
            return;
        }
        ratios.push_back(bare.back() > 0 ? reader.back() / bare.back() : 0);
    }
    state.counters["reader_ms"] = Median(reader) * 1e3;
    state.counters["bare_ms"] = Median(bare) * 1e3;
    state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_ProcessStartupCpu)->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace
