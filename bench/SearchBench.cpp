// Full-text search on a large handbook, and on the sample as a new user first meets it.
//   BM_BuildIndex         every place composed and indexed on one thread: MB/s of indexed text,
//                         index size beside the text, peak RSS of the process
//   BM_Query              one- to three-word queries, results with snippets: mean and p95
//   BM_PhraseQuery        the same words as phrases, checked in the places' text: mean and p95
//   BM_PrefixQuery        the same with the last word being typed (three letters): mean, p95
//   BM_BuildWhileTicking  the reader's background build, with a 10 ms timer on the window's
//                         thread: how late a tick ever came
//   BM_Keystroke          a key typed into the search view until its results are laid out
//   BM_SampleFirstSearch  the sample: search view opened, index built, "pneumonia" answered
// Handbook: $VG_SEARCH_HANDBOOK, else the big handbook ("ninja -C build big_handbook"); the
// sample: the one beside this program. The targets are measured on one core:
//   taskset -c 3 build/bin/bench_search   (QT_QPA_PLATFORM=offscreen without a display)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "database/ContentDatabase.h"
#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "search/ContentFingerprint.h"
#include "search/HandbookDocuments.h"
#include "search/IndexBuilder.h"
#include "search/SearchIndex.h"
#include "search/Searcher.h"
#include "support/TempDir.h"
#include "views/search/IndexLoader.h"
#include "views/search/SearchView.h"

namespace {

using namespace vg;

std::filesystem::path Handbook() {
    if (const char* path = std::getenv("VG_SEARCH_HANDBOOK"); path && *path) return path;
    return VG_BIG_HANDBOOK_DIR;
}

std::uint64_t DirectorySize(const std::filesystem::path& directory) {
    std::uint64_t size = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.is_regular_file()) size += entry.file_size();
    return size;
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()))];
}

// One index of the big handbook, built by BM_BuildIndex and searched by the others.
struct BuiltIndex {
    test::TempDir dir;
    ContentDatabase database;
    std::string fingerprint;
    std::unique_ptr<SearchIndex> index;
};

BuiltIndex& Built() {
    static BuiltIndex built;
    return built;
}

void BM_BuildIndex(benchmark::State& state) {
    BuiltIndex& built = Built();
    built.database.OpenDatabase(Handbook());
    if (!built.database.IsValid()) return state.SkipWithError("no handbook; see the file's head");
    built.fingerprint = ContentFingerprint(Handbook());
    std::optional<IndexSummary> summary;
    double seconds = 0;
    for (auto _ : state) {
        HandbookDocuments documents(built.database);
        QElapsedTimer timer;
        timer.start();
        summary = BuildIndex(documents, built.dir / "index", built.fingerprint);
        seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }
    if (!summary) return state.SkipWithError("the index could not be written");
    built.index = SearchIndex::Open(built.dir / "index", built.fingerprint);
    const double textMb = static_cast<double>(summary->textBytes) / 1e6;
    state.counters["documents"] = static_cast<double>(summary->documents);
    state.counters["text_MB"] = textMb;
    state.counters["MB_per_s"] = textMb / seconds;
    state.counters["index_to_text"] = static_cast<double>(DirectorySize(built.dir / "index")) /
                                      static_cast<double>(summary->textBytes);
    state.counters["peak_RSS_MB"] = PeakRssMb();
}
BENCHMARK(BM_BuildIndex)->Iterations(1)->Unit(benchmark::kMillisecond);

// Queries from the handbook's own words: the first one, two and three words of places spread
// over the handbook, in turn.
std::vector<std::string> HandbookQueries(HandbookDocuments& documents) {
    std::vector<std::string> queries;
    const std::vector<DocumentPlace> places = documents.Places();
    for (std::size_t i = 0; i < places.size() && queries.size() < 300;
         i += places.size() / 100 + 1) {
        const std::optional<SearchDocument> document = documents.Compose(places[i]);
        if (!document || document->body.text.empty()) continue;
        std::string words;
        std::size_t at = 0;
        for (int n = 0; n < 1 + static_cast<int>(queries.size() % 3); ++n) {
            const std::size_t end = document->body.text.find(' ', at);
            words += (n ? " " : "") + document->body.text.substr(at, end - at);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        queries.push_back(words);
    }
    return queries;
}

// Each query of `queries`, made into the form `kind` names, searched in turn: mean and p95.
//   0: the words as they are; 1: the words as a phrase; 2: the last word being typed (its first
//   three letters)
void RunQueries(benchmark::State& state, int kind) {
    BuiltIndex& built = Built();
    if (!built.index) return state.SkipWithError("BM_BuildIndex made no index");
    HandbookDocuments documents(built.database);
    Searcher searcher;
    searcher.SetHandbook(built.index.get(),
                         [&](const DocumentPlace& place) { return documents.Compose(place); });
    std::vector<std::string> queries = HandbookQueries(documents);
    for (std::string& query : queries) {
        if (kind == 1) query = "\"" + query + "\"";
        if (kind == 2) query = query.substr(0, query.rfind(' ') + 4);
    }
    std::vector<double> times;
    std::size_t next = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(
            searcher.Search({queries[next++ % queries.size()], kind == 2}, 20));
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["p95_ms"] = Percentile(times, 0.95);
    state.counters["max_ms"] = Percentile(times, 1.0);
}

void BM_Query(benchmark::State& state) {
    RunQueries(state, 0);
}
BENCHMARK(BM_Query)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_PhraseQuery(benchmark::State& state) {
    RunQueries(state, 1);
}
BENCHMARK(BM_PhraseQuery)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_PrefixQuery(benchmark::State& state) {
    RunQueries(state, 2);
}
BENCHMARK(BM_PrefixQuery)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_BuildWhileTicking(benchmark::State& state) {
    if (!std::filesystem::exists(Handbook() / "Data.pdb"))
        return state.SkipWithError("no handbook; see the file's head");
    double worst = 0;
    for (auto _ : state) {
        test::TempDir cache;
        setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
        IndexLoader loader(Handbook());
        bool done = false;
        QObject::connect(&loader, &IndexLoader::finished, [&] { done = true; });
        QElapsedTimer clock;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        qint64 last = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            worst = std::max(worst, static_cast<double>(now - last) / 1e6 - 10.0);
            last = now;
        });
        clock.start();
        tick.start(10);
        loader.Start();
        while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        unsetenv("XDG_CACHE_HOME");
    }
    state.counters["worst_late_ms"] = worst;
}
BENCHMARK(BM_BuildWhileTicking)->Iterations(1)->Unit(benchmark::kMillisecond);

// A reader on `content`, its search view open and its index ready.
struct SearchingReader {
    explicit SearchingReader(const std::filesystem::path& content)
        : program(Paths(content, cache)) {
        setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
        window = std::make_unique<MainWindow>(program, false);
        window->Create();
        window->show();
        Navigator& navigator = *window->GetNavigator();
        program.startupStage = kStageCreatingViews;
        navigator.CreateViews();
        navigator.CreateMenuBar();
        navigator.OpenNamedPage(PageDirectory::kSearch);
        view = navigator.Find<SearchView>();
        box = FindControl<QLineEdit>(view, SearchView::kSearchBoxId);
    }
    static ProgramPaths Paths(const std::filesystem::path& content, const test::TempDir& user) {
        ProgramPaths paths;
        paths.programDirectory = content;
        paths.contentDirectory = content;
        paths.userDirectory = user.Path();
        paths.configDirectory = user.Path();
        return paths;
    }
    ~SearchingReader() { unsetenv("XDG_CACHE_HOME"); }
    bool WaitForIndex() {
        return QTest::qWaitFor([this] { return view->IndexReady(); }, 600000);
    }

    test::TempDir cache;
    Program program;
    std::unique_ptr<MainWindow> window;
    SearchView* view = nullptr;
    QLineEdit* box = nullptr;
};

void BM_Keystroke(benchmark::State& state) {
    if (!std::filesystem::exists(Handbook() / "Data.pdb"))
        return state.SkipWithError("no handbook; see the file's head");
    SearchingReader reader(Handbook());
    if (!reader.WaitForIndex()) return state.SkipWithError("the index was not built");
    const std::string typed = "renal dosing of vancomycin in pneumonia";
    std::vector<double> times;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next % typed.size() == 0) reader.box->clear();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(reader.box, typed[next++ % typed.size()]);
        QApplication::processEvents();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["p95_ms"] = Percentile(times, 0.95);
    state.counters["max_ms"] = Percentile(times, 1.0);
}
BENCHMARK(BM_Keystroke)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_SampleFirstSearch(benchmark::State& state) {
    const std::filesystem::path sample = ProgramPaths::Resolve(std::nullopt).contentDirectory;
    if (!std::filesystem::exists(sample / "Data.pdb"))
        return state.SkipWithError("no sample beside this program");
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        SearchingReader reader(sample);
        QTest::keyClicks(reader.box, "pneumonia");
        if (!reader.WaitForIndex()) return state.SkipWithError("the index was not built");
        QApplication::processEvents();
        state.counters["first_search_ms"] = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.counters["results"] = static_cast<double>(reader.view->Answer().matches);
    }
}
BENCHMARK(BM_SampleFirstSearch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
