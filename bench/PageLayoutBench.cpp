// Laying out the biggest pages the reader may get, in its HTML view at the reader's size. Target:
// every page laid out in under 2 s.
//   BM_LargestPage      the largest page the big handbook shows in the HTML view (the composed
//                       content or plain-text page with the most HTML), from SetPage to a laid-out
//                       document; the label names it and its size
//   BM_Pathological/N   made-up pages as they come, before the view bounds them: 524 000 <BR>,
//                       tables nested 24 and 4 369 deep, and the limits (20 000 <BR>, 8 deep)
//   BM_Sanitise/N       the bounding alone, on the same pages
// Handbook: $VANTREL_CONTENT, else the build's big-handbook/bin (-DVG_BIG_HANDBOOK=ON, then
// "ninja big_handbook").
#include <benchmark/benchmark.h>

#include <QTextDocument>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "database/PageKind.h"
#include "database/TableReader.h"
#include "pages/PageComposer.h"
#include "pages/PageSanitiser.h"
#include "pages/PageText.h"
#include "views/common/ViewContext.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"

namespace {

using namespace vg;

std::filesystem::path ContentDirectory() {
    const char* content = std::getenv("VANTREL_CONTENT");
    return content && *content ? std::filesystem::path(content) : VG_BIG_HANDBOOK_DIR;
}

ViewContext& Context() {
    static ViewContext* context = [] {
        auto* made = new ViewContext(ProgramPaths::Resolve(ContentDirectory()));
        made->database.OpenDatabase(made->paths.contentDirectory);
        made->pages.Build(made->database);
        made->fonts.Create();
        made->viewRect = QRect(0, 0, 240, 268);
        return made;
    }();
    return *context;
}

// The largest page of the handbook shown in the HTML view, with its link address.
struct LargestPage {
    std::string link;
    ComposedPage page;
};

const LargestPage& Largest() {
    static const LargestPage largest = [] {
        LargestPage found;
        ViewContext& context = Context();
        const int catalog = context.database.CatalogTable();
        for (int table = 0; table < catalog - 1 && table < 255; ++table) {
            const int kind = context.database.PageKind(table);
            if (kind != kTablePage && kind != kPlainTextPage) continue;
            const int rows =
                kind == kPlainTextPage
                    ? 0
                    : static_cast<int>(TableReader(context.database, table).RowCount());
            for (int record = kind == kPlainTextPage ? 0 : 1; record <= rows && record <= 0xFFFF;
                 ++record) {
                std::optional<ComposedPage> page =
                    ComposePlacePage(context.database, context.pages,
                                     {table + 1, {static_cast<std::uint16_t>(record)}, {}});
                if (page && page->html.size() > found.page.html.size())
                    found = {"table " + std::to_string(table) + " record " + std::to_string(record),
                             std::move(*page)};
            }
        }
        return found;
    }();
    return largest;
}

std::string Repeat(std::string_view text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

struct Pathological {
    const char* name;
    std::string body;
};

const std::vector<Pathological>& PathologicalPages() {
    static const std::vector<Pathological> pages = {
        {"524000 <BR>", Repeat("<BR>", 524000)},
        {"tables 24 deep", Repeat("<TABLE><TR><TD>", 24) + "cell"},
        {"tables 4369 deep", Repeat("<TABLE><TR><TD>", 4369) + "cell"},
        {"20000 <BR>", Repeat("x<BR>", 20000)},
        {"tables 8 deep", Repeat("<TABLE><TR><TD>", 8) + "cell"},
    };
    return pages;
}

// Hands the page to the view as a page composer does and waits until it is laid out.
void LayOut(HtmlView& view, const std::string& html) {
    view.SetPage("Page", html);
    view.Show(1);
    benchmark::DoNotOptimize(view.Viewer()->document()->size());
}

void BM_LargestPage(benchmark::State& state) {
    const LargestPage& largest = Largest();
    if (largest.page.html.empty()) {
        state.SkipWithError("the handbook shows no page in the HTML view");
        return;
    }
    HtmlView view(Context(), nullptr, &Context().fonts.TitleFont());
    for (auto _ : state) LayOut(view, largest.page.html);
    state.SetLabel(largest.link + ", " + std::to_string(largest.page.html.size()) + " bytes");
}
BENCHMARK(BM_LargestPage)->Unit(benchmark::kMillisecond);

void BM_Pathological(benchmark::State& state) {
    const Pathological& page = PathologicalPages()[static_cast<std::size_t>(state.range(0))];
    const std::string html = std::string(kPageFrameStart) + page.body + std::string(kPageFrameEnd);
    HtmlView view(Context(), nullptr, &Context().fonts.TitleFont());
    for (auto _ : state) LayOut(view, html);
    state.SetLabel(page.name);
}
BENCHMARK(BM_Pathological)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_Sanitise(benchmark::State& state) {
    const Pathological& page = PathologicalPages()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(PageSanitiser::Sanitise(page.body));
    state.SetLabel(page.name);
}
BENCHMARK(BM_Sanitise)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
