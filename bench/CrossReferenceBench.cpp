// The cross-reference grid on the big synthetic handbook's 500 x 100 grid beside its 20 x 12 one:
//   BM_LineSteps     one vertical and one horizontal line step mid-grid: the strips shifted, the
//                    exposed bands drawn, the view painted; the size of the grid must not show
//   BM_LoadTable     reading a grid's headers and cells table; at most in proportion to its cells
//   BM_FullRedraw    Restore's full redraw of one screen, painted, beside QPainter drawing the same
//                    boxes, outlines and texts straight into an image
// Handbook: $VANTREL_CONTENT, else the build's big-handbook/bin ("ninja big_handbook").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BigHandbookGrids.h"
#include "PairedTiming.h"
#include "models/CrossReferenceRequest.h"
#include "models/CrossReferenceTable.h"
#include "platform/QtText.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/ViewContext.h"
#include "views/crossref/CrossReferenceView.h"

namespace {

using namespace vg;
using bighandbook::GridShape;

const GridShape* const kGrids[] = {&bighandbook::kLargeGrid, &bighandbook::kSmallGrid};

std::filesystem::path ContentDirectory() {
    const char* content = std::getenv("VANTREL_CONTENT");
    return content && *content ? std::filesystem::path(content) : VG_BIG_HANDBOOK_DIR;
}

// The program-wide values on the big handbook, as the reader sets them up.
ViewContext& Context() {
    static ViewContext* context = [] {
        auto* made = new ViewContext(ProgramPaths::Resolve(ContentDirectory()));
        made->database.OpenDatabase(made->paths.contentDirectory);
        made->fonts.Create();
        made->viewRect = QRect(0, 0, 240, 268);
        return made;
    }();
    return *context;
}

CrossReferenceRequest Request(const GridShape& shape) {
    CrossReferenceRequest request;
    request.table = shape.cellsField - 1;
    request.keyTable = CrossReferenceRequest::KeyTableFor(Context().database, request.table);
    return request;
}

// A grid view showing the whole of one grid, or nothing when the handbook lacks it.
struct GridView {
    explicit GridView(const GridShape& shape) {
        owner.setGeometry(Context().viewRect);
        view = std::make_unique<CrossReferenceView>(Context(), &owner);
        view->LoadTable(Request(shape));
        owner.show();
        view->Show(1);
        QApplication::processEvents();
    }
    bool Loaded(const GridShape& shape) const {
        return view->Table().RowCount() == shape.rows &&
               view->Table().ColumnCount() == shape.columns;
    }
    QWidget owner;
    std::unique_ptr<CrossReferenceView> view;
};

// The paint the window system asks for next: of what the view invalidated, as on screen.
void PaintWhatChanged() {
    QApplication::processEvents();
}

bool Skipped(benchmark::State& state, const GridView& grid, const GridShape& shape) {
    if (grid.Loaded(shape)) return false;
    state.SkipWithError(
        "The big handbook's grids are missing: run \"ninja big_handbook\" or set "
        "VANTREL_CONTENT to its bin folder");
    return true;
}

void BM_LineSteps(benchmark::State& state) {
    const GridShape& shape = *kGrids[state.range(0)];
    GridView grid(shape);
    if (Skipped(state, grid, shape)) return;
    CrossReferenceView& view = *grid.view;
    view.ScrollVertically(ScrollCode::Thumb, shape.rows / 2 * 18);
    view.ScrollHorizontally(ScrollCode::Thumb, shape.columns / 2 * 30);
    // Forward on one pass, back on the next, so the grid stays where it is measured.
    bool forward = true;
    for (auto _ : state) {
        const ScrollCode code = forward ? ScrollCode::LineForward : ScrollCode::LineBack;
        view.ScrollVertically(code);
        view.ScrollHorizontally(code);
        PaintWhatChanged();
        forward = !forward;
    }
    state.SetLabel(shape.title);
}
BENCHMARK(BM_LineSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LoadTable(benchmark::State& state) {
    const GridShape& shape = *kGrids[state.range(0)];
    const QtFontMetrics metrics(Context().fonts.NormalFont());
    CrossReferenceTable table(Context().database, metrics);
    const CrossReferenceRequest request = Request(shape);
    for (auto _ : state) benchmark::DoNotOptimize(table.LoadTable(request));
    if (table.RowCount() != shape.rows) state.SkipWithError("The big handbook's grids are missing");
    state.SetLabel(shape.title);
}
BENCHMARK(BM_LoadTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the grid shows on one screen, drawn with no strips between: the corner, a header box and
// text per row and column, a box and a centred text per cell.
class PlainPainter {
  public:
    explicit PlainPainter(const CrossReferenceView& view)
        : view_(view),
          image_(Context().viewRect.size() * qApp->devicePixelRatio(), QImage::Format_RGB32) {
        image_.setDevicePixelRatio(qApp->devicePixelRatio());
        for (int x = 0; columns_ < view.Table().ColumnCount() && x < 160; ++columns_)
            x += view.ColumnWidth(columns_) + 6;
    }

    void Paint() {
        const CrossReferenceTable& table = view_.Table();
        const int rows = view_.TableLines() - 1;
        QPainter p(&image_);
        p.fillRect(image_.rect(), Qt::white);
        p.setFont(Context().fonts.NormalFont());
        auto box = [&](const QRect& text, const QBrush& fill, const QString& label, int align) {
            const QRect outline = text.adjusted(-3, -1, 3, 1);
            p.fillRect(outline, fill);
            p.setPen(kGrey);
            p.drawRect(outline);
            p.setPen(Qt::black);
            p.drawText(text, align | Qt::AlignTop, label);
        };
        box(QRect(3, 16, 62, 16), Qt::white, {}, Qt::AlignLeft);
        int x = 71;
        for (int c = 0; c < columns_; ++c) {
            const HeaderEntry& header = table.ColumnHeader(c);
            const int width = view_.ColumnWidth(c);
            box(QRect(x, 16, width, 16), kBands[header.band], ToQString(header.label),
                Qt::AlignLeft);
            for (int r = 0; r < rows; ++r)
                box(QRect(x, 34 + 18 * r, width, 16), Qt::white,
                    ToQString(table.Cell(r, c).text.value_or(u"")), Qt::AlignHCenter);
            x += width + 6;
        }
        for (int r = 0; r < rows; ++r) {
            const HeaderEntry& header = table.RowHeader(r);
            box(QRect(3, 34 + 18 * r, 62, 16), kBands[header.band], ToQString(header.label),
                Qt::AlignLeft);
        }
        p.end();
        benchmark::DoNotOptimize(image_.bits());
    }

  private:
    inline static const QColor kGrey{0x78, 0x78, 0x78};
    inline static const QBrush kBands[] = {QColor(0xFF, 0xFF, 0xA4), QColor(0x99, 0xCC, 0xFF)};
    const CrossReferenceView& view_;
    QImage image_;
    int columns_ = 0;
};

// Restore's full redraw of one screen and its paint, beside the plain painter, timed in turns.
void BM_FullRedraw(benchmark::State& state) {
    const GridShape& shape = bighandbook::kLargeGrid;
    GridView grid(shape);
    if (Skipped(state, grid, shape)) return;
    PlainPainter plain(*grid.view);
    PairedTiming timing;
    for (auto _ : state) {
        timing.TimeWork([&] {
            grid.view->Restore();
            PaintWhatChanged();
        });
        timing.TimeBaseline([&] { plain.Paint(); });
    }
    timing.Report(state, 1);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
