// The clinical tools beside the bare work they are built on, on a decision page whose levels
// have 999 rows (the most a decision tool's codes can name):
//   BM_PepTap             a tap on a question of the tool until its page is painted
//   BM_ViewerLoadAndJump  the viewer loading that same page, jumping to its anchor, painted
//   BM_PepLoad            reading the decision page's layout and composing its start, in turns
//                         with opening a reader on each table of that page (the baseline)
//   BM_CalculateToResult  "Calculate CrCl" until the result page is painted, in turns with the
//                         HTML view given the same result page and painted (the baseline)
// The paired ones time both sides alike on a loaded machine; their figures are the counters
// work_us, baseline_us and ratio (run with --benchmark_repetitions and read the medians).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <string>
#include <vector>

#include "PairedTiming.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/DecisionToolLayout.h"
#include "database/PageKind.h"
#include "database/TableReader.h"
#include "models/PepDecision.h"
#include "pages/CrClResultPage.h"
#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/Fixtures.h"
#include "support/ReaderFixture.h"
#include "views/calculator/CrClCalculator.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"
#include "views/pep/PepDecisionView.h"

namespace {

using namespace vg;
using test::MakeTable;
using test::Num;
using test::Txt;

constexpr int kRows = 999;

TableModel WithRole(TableModel table, int role) {
    table.role = role;
    return table;
}

// A question whose one root node offers 999 answers, each a final answer with its own code.
std::vector<TableModel> Question(const std::string& name) {
    TableModel root = WithRole(MakeTable(name + "_Q", {kUInt16, kText}, {}), kRoleQuestion);
    root.rows.push_back({Num(1), Txt(name + "?")});
    TableModel answers = MakeTable(name + "_A", {kUInt16, kUInt16, kText}, {});
    TableModel finals = MakeTable(name + "_F", {kUInt16, kUInt16, kUInt16, kText, kUInt16}, {});
    for (int row = 1; row <= kRows; ++row) {
        const std::string label = "Answer " + std::to_string(row) + " of " + name;
        answers.rows.push_back({Num(1), Num(row), Txt(label)});
        finals.rows.push_back({Num(1), Num(row), Num(row), Txt(label), Num(row)});
    }
    return {root, answers, finals};
}

HandbookModel ToolsHandbook() {
    PageModel pep{"Post-Exposure Prophylaxis", kPepPage, {}};
    for (const char* name : {"EC", "SC"})
        for (TableModel& table : Question(name)) pep.tables.push_back(std::move(table));
    TableModel recommendations = MakeTable("PEP_R", {kUInt16, kUInt16, kUInt16, kText}, {});
    for (int row = 1; row <= kRows; ++row)
        recommendations.rows.push_back(
            {Num(row), Num(row), Num(row), Txt("Recommendation " + std::to_string(row))});
    pep.tables.push_back(WithRole(recommendations, kRoleRecommendations));

    HandbookModel handbook;
    handbook.pages.push_back(pep);
    for (const char* name : {"CrClCalculator", "T10d_01", "T17a_01"}) {
        PageModel page{name, kPlainTextPage, {}};
        page.tables.push_back(MakeTable(name, {kText}, {{Txt("text")}}));
        handbook.pages.push_back(page);
    }
    return handbook;
}

// A reader on the tools' handbook, without the input panel, with the decision tool shown.
struct ToolsReader {
    ToolsReader() : fixture(ToolsHandbook(), false) {
        fixture.Start();
        fixture.window().show();
        navigator().FollowLink("L010000");
        QApplication::processEvents();
    }
    Navigator& navigator() { return fixture.navigator(); }
    PepDecisionView& pep() { return *navigator().Find<PepDecisionView>(); }
    HtmlViewer& pepViewer() { return *FindControl<HtmlViewer>(&pep(), PepDecisionView::kViewerId); }

    test::ReaderFixture fixture;
};

// Question 0 and question 1 in turn: each tap composes a tree of 999 answer links.
const QString kTaps[] = {QStringLiteral("2000000"), QStringLiteral("2000001")};

void BM_PepTap(benchmark::State& state) {
    ToolsReader reader;
    std::size_t next = 0;
    for (auto _ : state) {
        reader.pep().Tap(kTaps[next++ % 2]);
        reader.pepViewer().viewport()->repaint();
    }
}
BENCHMARK(BM_PepTap)->Unit(benchmark::kMicrosecond);

void BM_ViewerLoadAndJump(benchmark::State& state) {
    ToolsReader reader;
    std::vector<QString> pages;
    for (const QString& tap : kTaps) {
        reader.pep().Tap(tap);
        pages.push_back(reader.pepViewer().Source());
    }
    // A viewer of the tool's size in the same place.
    HtmlViewer& toolViewer = reader.pepViewer();
    HtmlViewer viewer(&reader.pep());
    viewer.setGeometry(toolViewer.geometry());
    viewer.show();
    toolViewer.hide();
    std::size_t next = 0;
    for (auto _ : state) {
        viewer.Clear();
        viewer.AddText(pages[next++ % pages.size()]);
        viewer.EndOfSource();
        viewer.GoToAnchor(QString::fromLatin1(PepDecision::kJumpAnchor));
        viewer.viewport()->repaint();
    }
}
BENCHMARK(BM_ViewerLoadAndJump)->Unit(benchmark::kMicrosecond);

// A load takes about a microsecond, too short for one reading of the clock: each side runs
// this many times per turn.
constexpr int kLoadsPerTurn = 64;

void BM_PepLoad(benchmark::State& state) {
    ToolsReader reader;
    ContentDatabase& database = reader.fixture.program().database;
    PepDecision tool(database);
    tool.Load(0);
    const int first = tool.FirstTable();
    const int tables = static_cast<int>(ToolsHandbook().pages.front().tables.size());
    PairedTiming timing;
    for (auto _ : state) {
        timing.TimeWork([&] {
            for (int run = 0; run < kLoadsPerTurn; ++run) {
                tool.Load(first);
                benchmark::DoNotOptimize(tool.Page().size());
            }
        });
        timing.TimeBaseline([&] {
            for (int run = 0; run < kLoadsPerTurn; ++run)
                for (int table = first; table < first + tables; ++table) {
                    TableReader opened(database, table);
                    benchmark::DoNotOptimize(opened.RowCount());
                }
        });
    }
    timing.Report(state, kLoadsPerTurn);
}
BENCHMARK(BM_PepLoad)->Unit(benchmark::kMicrosecond);

// The form filled in as a user would; each calculation starts from the form on screen.
CrClCalculator& OpenFilledForm(ToolsReader& reader) {
    reader.navigator().OpenNamedPage("CrClCalculator");
    auto& form = *reader.navigator().Find<CrClCalculator>();
    const char* texts[] = {"40", "70", "1", "70"};
    for (int row = 0; row < 4; ++row)
        FindControl<QLineEdit>(&form, 1000 + row)->setText(QString::fromLatin1(texts[row]));
    QApplication::processEvents();
    return form;
}

// Each turn: the form on screen (not timed), the calculation until its page is painted, then
// the same page given to the HTML view again and painted.
void BM_CalculateToResult(benchmark::State& state) {
    ToolsReader reader;
    HtmlView& page = *reader.navigator().Html();
    const CrClResultPage& result = *reader.navigator().Find<CrClResultPage>();
    PairedTiming timing;
    for (auto _ : state) {
        CrClCalculator& form = OpenFilledForm(reader);
        timing.TimeWork([&] {
            form.Calculate();
            page.repaint();
        });
        const std::string title = result.Title();
        const std::string html = result.Html();
        timing.TimeBaseline([&] {
            page.SetPage(title, html);
            page.repaint();
        });
    }
    timing.Report(state, 1);
}
BENCHMARK(BM_CalculateToResult)->Unit(benchmark::kMicrosecond);

}  // namespace
