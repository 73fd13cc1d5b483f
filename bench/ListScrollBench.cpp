// A line-down step of the scrolled list with its repaint, over 100 000 rows beside 100 rows
// of the same row source: the list keeps only its window of rows, so the length of the list
// must not show in the step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <string>

#include "models/ListRowSource.h"
#include "platform/ControlId.h"
#include "views/lists/FakeListView.h"

namespace {

using namespace vg;

// Rows of an index-like list, made up as they are asked for.
class NumberedRows : public ListRowSource {
  public:
    explicit NumberedRows(int count) : count_(count) {}
    int RowCount() const override { return count_; }
    // The same hundred texts over and over, so both lists draw the same glyphs.
    std::string ItemText(int row) const override {
        return "Entry number " + std::to_string(row % 100);
    }
    int CompareRow(int, std::string_view) const override { return 0; }

  private:
    int count_;
};

void BM_LineDownWithRepaint(benchmark::State& state) {
    const NumberedRows rows(static_cast<int>(state.range(0)));
    QWidget owner;
    owner.setGeometry(0, 0, 240, 247);
    FakeListView list(&owner, 0, &rows, true, owner.font());
    owner.show();
    list.Show(1);
    auto* scrollBar = FindControl<QScrollBar>(&list, FakeListView::kScrollBarId);
    auto* listBox = FindControl<QListWidget>(&list, FakeListView::kListBoxId);
    QApplication::processEvents();
    for (auto _ : state) {
        if (list.TopRow() + list.RowsThatFit() >= rows.RowCount()) {
            state.PauseTiming();  // the short list runs out: back to the top
            list.SelectRow(0);
            list.SelectRow(-1);
            state.ResumeTiming();
        }
        scrollBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        listBox->viewport()->repaint();
    }
    state.SetLabel(std::to_string(rows.RowCount()) + " rows");
}
BENCHMARK(BM_LineDownWithRepaint)->Arg(100000)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
