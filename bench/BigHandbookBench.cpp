// The big synthetic handbook (about 125 MB) beside the sample, as ratios: each benchmark does the
// same work on both in turns and reports big ("work_us") over sample ("baseline_us").
//   BM_OpenHandbook     opening the content files and building the page directory, as start-up
//   BM_OpenIndex        the index's rows and the text of its first screen
//   BM_TypeAheadLetter  the first letter typed in the index (reads every entry's label once)
//   BM_ComposePage      a content page of the first entries page (the big one's long sections)
//   BM_LoadGrid         the first cross-reference grid's headers and cells read
// Handbooks: the sample beside this program; the big one in $VANTREL_CONTENT, else the build's
// big-handbook/bin ("ninja big_handbook").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "PairedTiming.h"
#include "database/PageKind.h"
#include "models/CrossReferenceRequest.h"
#include "models/CrossReferenceTable.h"
#include "models/IndexRows.h"
#include "models/ListRowSource.h"
#include "models/PageRoles.h"
#include "pages/PageText.h"
#include "text/LinkAddress.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/ViewContext.h"

namespace {

using namespace vg;

constexpr int kFirstScreenRows = 16;

// One handbook, opened as the reader opens it, with the places the benchmarks visit.
struct Handbook {
    explicit Handbook(const std::filesystem::path& directory)
        : context(ProgramPaths::Resolve(directory)) {
        context.database.OpenDatabase(directory);
        context.pages.Build(context.database);
        context.fonts.Create();
        int entries = context.database.FindTable("T1_02");
        contentLink = entries >= 0 ? MakeLinkAddress(entries + 1, 1) : "L0b0002";
        int grid = context.database.FirstTableOfKind(kCrossReferencePage);
        if (auto roles = PageRoles::Read(context.database, grid)) {
            gridRequest.table = roles->LastTable();
            gridRequest.keyTable =
                CrossReferenceRequest::KeyTableFor(context.database, gridRequest.table);
        }
    }
    bool IsValid() { return context.database.IsValid() && gridRequest.table >= 0; }

    ViewContext context;
    std::string contentLink;
    CrossReferenceRequest gridRequest;
};

std::filesystem::path BigDirectory() {
    const char* content = std::getenv("VANTREL_CONTENT");
    return content && *content ? std::filesystem::path(content) : VG_BIG_HANDBOOK_DIR;
}

Handbook& Sample() {
    static Handbook handbook(QCoreApplication::applicationDirPath().toStdString());
    return handbook;
}

Handbook& Big() {
    static Handbook handbook(BigDirectory());
    return handbook;
}

// Runs `work` on the big handbook and on the sample in turns; false (and the benchmark skipped)
// when either is missing.
template <typename Work>
bool RunPaired(benchmark::State& state, Work work) {
    if (!Sample().IsValid() || !Big().IsValid()) {
        state.SkipWithError(
            "A handbook is missing: the sample is packed beside this program, the big one by "
            "\"ninja big_handbook\" (or set VANTREL_CONTENT to its bin folder)");
        return false;
    }
    PairedTiming timing;
    for (auto _ : state) {
        timing.TimeWork([&] { work(Big()); });
        timing.TimeBaseline([&] { work(Sample()); });
    }
    timing.Report(state, 1);
    return true;
}

void BM_OpenHandbook(benchmark::State& state) {
    RunPaired(state, [](Handbook& handbook) {
        ContentDatabase database;
        database.OpenDatabase(handbook.context.paths.contentDirectory);
        PageDirectory pages;
        pages.Build(database);
        benchmark::DoNotOptimize(database.IsValid());
    });
}
BENCHMARK(BM_OpenHandbook)->Unit(benchmark::kMicrosecond);

void BM_OpenIndex(benchmark::State& state) {
    RunPaired(state, [](Handbook& handbook) {
        IndexRows rows(handbook.context.database, handbook.context.pages);
        for (int row = 0; row < kFirstScreenRows && row < rows.RowCount(); ++row)
            benchmark::DoNotOptimize(rows.ItemText(row));
    });
}
BENCHMARK(BM_OpenIndex)->Unit(benchmark::kMicrosecond);

void BM_TypeAheadLetter(benchmark::State& state) {
    RunPaired(state, [](Handbook& handbook) {
        IndexRows rows(handbook.context.database, handbook.context.pages);
        benchmark::DoNotOptimize(FindPrefix(rows, "m", true));
    });
}
BENCHMARK(BM_TypeAheadLetter)->Unit(benchmark::kMillisecond);

void BM_ComposePage(benchmark::State& state) {
    RunPaired(state, [](Handbook& handbook) {
        benchmark::DoNotOptimize(ComposeLinkedPage(handbook.context.database,
                                                   handbook.context.pages, handbook.contentLink));
    });
}
BENCHMARK(BM_ComposePage)->Unit(benchmark::kMicrosecond);

void BM_LoadGrid(benchmark::State& state) {
    RunPaired(state, [](Handbook& handbook) {
        const QtFontMetrics metrics(handbook.context.fonts.NormalFont());
        CrossReferenceTable table(handbook.context.database, metrics);
        benchmark::DoNotOptimize(table.LoadTable(handbook.gridRequest));
    });
}
BENCHMARK(BM_LoadGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
