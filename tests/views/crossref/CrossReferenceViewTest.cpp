#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/CrossReferenceHandbook.h"
#include "support/ReaderFixture.h"
#include "views/common/PopupView.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/TitleStrip.h"
#include "views/crossref/CrossReferenceView.h"
#include "views/crossref/TextDialog.h"
#include "views/html/HtmlViewer.h"

namespace vg {
namespace {

// The handbook's grid pages by the table field of their cells tables.
constexpr int kAgentsCells = 6;  // five drugs against eight organisms in three groups
constexpr int kFlatCells = 11;   // two rows, one column
constexpr int kBrokenPage = 12;  // no cells table: an empty grid

class CrossReferenceViewTest : public ::testing::Test {
  protected:
    CrossReferenceViewTest() : reader_(test::CrossReferenceHandbook()) {}
    void SetUp() override {
        reader_.Start();
        reader_.window().show();
    }

    Navigator& nav() { return reader_.navigator(); }
    CrossReferenceView& view() { return *nav().Find<CrossReferenceView>(); }
    void OpenGrid(int tableField, std::uint16_t groupKey, std::uint16_t mode) {
        const std::uint16_t records[] = {groupKey, mode};
        nav().Navigate(tableField, records, std::nullopt, true);
    }
    template <class T = QWidget>
    T* Control(int id) {
        return FindControl<T>(&view(), id);
    }
    void Click(QPoint at) { QTest::mouseClick(&view(), Qt::LeftButton, {}, at); }
    // The view point of a grid row's line and a column's text, as they are drawn now.
    QPoint RowHeaderPoint(int visiblePosition) const { return {30, 34 + 18 * visiblePosition + 8}; }
    QPoint ColumnHeaderPoint(int column) {
        int x = 71 - view().HorizontalPosition();
        for (int c = 0; c < column; ++c)
            if (view().Table().ColumnHeader(c).visible) x += view().ColumnWidth(c) + 6;
        return {x + 4, 24};
    }
    int VisibleRows() {
        int count = 0;
        for (int r = 0; r < view().Table().RowCount(); ++r)
            count += view().Table().RowHeader(r).visible;
        return count;
    }
    int VisibleColumns() {
        int count = 0;
        for (int c = 0; c < view().Table().ColumnCount(); ++c)
            count += view().Table().ColumnHeader(c).visible;
        return count;
    }
    // Runs `inspect` on the modal dialog that `open` brings up, then closes it with OK.
    void WithDialog(const std::function<void()>& open,
                    const std::function<void(QDialog&)>& inspect) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            seen = true;
            inspect(*dialog);
            QTest::mouseClick(FindControl<QPushButton>(dialog, TextDialog::kOkId), Qt::LeftButton);
        });
        open();
        EXPECT_TRUE(seen);
    }

    test::ReaderFixture reader_;
};

TEST_F(CrossReferenceViewTest, LaysTheGridOutAtItsPixels) {
    OpenGrid(kAgentsCells, 0, 0);
    EXPECT_EQ(nav().CurrentViewCode(), kViewCrossReference);
    EXPECT_EQ(view().objectName(), "t_crossreference");
    EXPECT_TRUE(view().isVisible());
    const int w = view().width();
    const int h = view().height();
    ASSERT_EQ(h, 268);
    EXPECT_EQ(view().TableLines(), 12);

    auto* title = Control<TitleStrip>(CrossReferenceView::kTitleBarId);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Text(), "Spectra: Test agents");
    EXPECT_EQ(title->geometry(), QRect(-1, -1, w + 2, 18));
    EXPECT_EQ(title->Alignment(), Qt::AlignHCenter);

    const struct {
        int id;
        const char* text;
        QRect geometry;
    } buttons[] = {{CrossReferenceView::kKeyId, "Key", {28, 246, 25, 19}},
                   {CrossReferenceView::kRestoreId, "Restore", {55, 246, 79, 19}},
                   {CrossReferenceView::kCompareId, "Compare", {136, 246, 79, 19}}};
    for (const auto& b : buttons) {
        auto* button = Control<QPushButton>(b.id);
        ASSERT_TRUE(button) << b.text;
        EXPECT_EQ(button->text(), b.text);
        EXPECT_EQ(button->geometry(), b.geometry) << b.text;
        EXPECT_EQ(button->font(), reader_.program().fonts.smallFont);
    }

    // Eight columns do not fit across: the horizontal bar shows; five rows fit: the vertical
    // bar does not.
    auto* across = Control<QScrollBar>(CrossReferenceView::kHorizontalBarId);
    auto* down = Control<QScrollBar>(CrossReferenceView::kVerticalBarId);
    ASSERT_TRUE(across && down);
    EXPECT_EQ(across->geometry(), QRect(0, 231, w - 12, 13));
    EXPECT_TRUE(across->isVisible());
    EXPECT_EQ(down->geometry(), QRect(w - 13, 17, 13, 217));
    EXPECT_FALSE(down->isVisible());
    EXPECT_EQ(view().ContentHeight(), 18 + 5 * 18);
    int contentWidth = 68;
    for (int c = 0; c < view().Table().ColumnCount(); ++c) {
        EXPECT_LE(view().ColumnWidth(c), 62);
        contentWidth += view().ColumnWidth(c) + 6;
    }
    EXPECT_EQ(view().ContentWidth(), contentWidth);
}

TEST_F(CrossReferenceViewTest, BarsHideWhenTheContentFits) {
    OpenGrid(kFlatCells, 0, 0);
    EXPECT_EQ(view().Table().RowCount(), 2);
    EXPECT_EQ(view().Table().ColumnCount(), 1);
    EXPECT_FALSE(Control(CrossReferenceView::kHorizontalBarId)->isVisible());
    EXPECT_FALSE(Control(CrossReferenceView::kVerticalBarId)->isVisible());

    // An empty grid paints a white corner where the corner box would be.
    OpenGrid(kBrokenPage, 0, 0);
    EXPECT_EQ(view().ContentWidth(), 68);
    EXPECT_EQ(view().ContentHeight(), 18);
    const QImage shot = view().grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 20), QColor(Qt::white));
    OpenGrid(kFlatCells, 0, 0);
    EXPECT_EQ(view().grab().toImage().pixelColor(0, 20), QColor(0x78, 0x78, 0x78));
}

TEST_F(CrossReferenceViewTest, ScrollsByItsStepsAndStopsAtTheEnds) {
    OpenGrid(kAgentsCells, 0, 0);
    auto* across = Control<QScrollBar>(CrossReferenceView::kHorizontalBarId);
    across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view().HorizontalPosition(), 10);
    across->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view().HorizontalPosition(), 35);
    across->triggerAction(QAbstractSlider::SliderPageStepSub);
    across->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(view().HorizontalPosition(), 0);
    for (int i = 0; i < 100; ++i) across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view().HorizontalPosition(), view().ContentWidth() - view().width() + 13);
    EXPECT_EQ(across->value(), view().HorizontalPosition());

    // The transposed grid of the first class: eight organisms down, three drugs across. With the
    // input panel's share of the screen taken, seven lines show and the grid scrolls down.
    OpenGrid(kAgentsCells, 1, 1);
    EXPECT_EQ(view().Table().RowCount(), 8);
    QRect shorter = reader_.program().viewRect;
    const QRect full = shorter;
    shorter.setHeight(188);
    reader_.program().viewRect = shorter;
    view().Show(1);
    EXPECT_EQ(view().TableLines(), 7);
    auto* down = Control<QScrollBar>(CrossReferenceView::kVerticalBarId);
    EXPECT_TRUE(down->isVisible());
    down->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view().VerticalPosition(), 18);  // a page down is one line
    down->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    down->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view().VerticalPosition(), view().ContentHeight() - 18 * 7);
    // The panel goes: the grid, scrolled to its end, gives the lines gained back from its top.
    reader_.program().viewRect = full;
    view().Show(1);
    EXPECT_EQ(view().TableLines(), 12);
    EXPECT_EQ(view().VerticalPosition(), 0);
}

TEST_F(CrossReferenceViewTest, HeadersHighlightAndCompareKeepsOnlyThem) {
    OpenGrid(kAgentsCells, 0, 0);
    Click(RowHeaderPoint(0));
    Click(RowHeaderPoint(2));
    EXPECT_TRUE(view().Table().RowHeader(0).highlighted);
    EXPECT_TRUE(view().Table().RowHeader(2).highlighted);

    // Rows alone compare nothing.
    QTest::mouseClick(Control<QPushButton>(CrossReferenceView::kCompareId), Qt::LeftButton);
    EXPECT_EQ(VisibleRows(), 5);

    Click(ColumnHeaderPoint(1));
    EXPECT_TRUE(view().Table().ColumnHeader(1).highlighted);
    Control<QScrollBar>(CrossReferenceView::kHorizontalBarId)
        ->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QTest::mouseClick(Control<QPushButton>(CrossReferenceView::kCompareId), Qt::LeftButton);
    EXPECT_EQ(VisibleRows(), 2);
    EXPECT_EQ(VisibleColumns(), 1);
    EXPECT_FALSE(view().Table().RowHeader(0).highlighted);
    EXPECT_FALSE(view().Table().ColumnHeader(1).highlighted);
    EXPECT_EQ(view().HorizontalPosition(), 0);
    EXPECT_EQ(view().ContentHeight(), 18 + 2 * 18);
    EXPECT_FALSE(Control(CrossReferenceView::kHorizontalBarId)->isVisible());

    QTest::mouseClick(Control<QPushButton>(CrossReferenceView::kRestoreId), Qt::LeftButton);
    EXPECT_EQ(VisibleRows(), 5);
    EXPECT_EQ(VisibleColumns(), 8);
    EXPECT_FALSE(reader_.navigator().Cursor().IsShown());
}

TEST_F(CrossReferenceViewTest, TheCornerHighlightsEverythingAndClearsItAgain) {
    OpenGrid(kAgentsCells, 0, 0);
    Click(RowHeaderPoint(1));
    Click({30, 24});
    for (int r = 0; r < 5; ++r) EXPECT_TRUE(view().Table().RowHeader(r).highlighted) << r;
    for (int c = 0; c < 8; ++c) EXPECT_TRUE(view().Table().ColumnHeader(c).highlighted) << c;
    // A highlighted cell shows inverted: white turns black.
    const QPoint cell = ColumnHeaderPoint(0) + QPoint(0, 18 + 2);
    EXPECT_EQ(view().grab().toImage().pixelColor(cell.x() + 20, cell.y() + 4).value() < 128, true);
    Click({30, 24});
    for (int r = 0; r < 5; ++r) EXPECT_FALSE(view().Table().RowHeader(r).highlighted) << r;
    for (int c = 0; c < 8; ++c) EXPECT_FALSE(view().Table().ColumnHeader(c).highlighted) << c;
}

TEST_F(CrossReferenceViewTest, KeyShowsTheGridsKeyText) {
    OpenGrid(kAgentsCells, 0, 0);
    WithDialog(
        [&] {
            QTest::mouseClick(Control<QPushButton>(CrossReferenceView::kKeyId), Qt::LeftButton);
        },
        [&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Information");
            EXPECT_EQ(dialog.size(), QSize(240, 268));
            EXPECT_EQ(dialog.pos(), reader_.window().mapToGlobal(QPoint(0, 0)));
            auto* viewer = FindControl<HtmlViewer>(&dialog, TextDialog::kViewerId);
            ASSERT_TRUE(viewer);
            EXPECT_EQ(viewer->Source(),
                      "<HTML><BODY><FONT FACE='PPC_font2'><B>Antibacterial key</B>"
                      "</FONT></BODY></HTML>");
        });
}

TEST_F(CrossReferenceViewTest, ALinkInAHeaderOpensItsFootnote) {
    OpenGrid(kAgentsCells, 0, 0);
    const HeaderEntry& metro = view().Table().RowHeader(4);
    ASSERT_EQ(metro.links.size(), 1u);
    const PixelRect hot = metro.links[0].hot;
    ASSERT_GT(hot.Width(), 0);
    const QPoint onLink(hot.left + 1, hot.top + 15 - view().VerticalPosition() + 2);
    WithDialog([&] { Click(onLink); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.windowTitle(), "Footnote");
                   const QtFontMetrics font(reader_.program().fonts.normalFont);
                   EXPECT_EQ(dialog.size(), QSize(font.TextWidth(u"Note two") + 30, 18 + 40));
                   auto* viewer = FindControl<HtmlViewer>(&dialog, TextDialog::kViewerId);
                   ASSERT_TRUE(viewer);
                   EXPECT_TRUE(viewer->Source().contains("Note two"));
               });
    // The header's highlight stays as it was.
    EXPECT_FALSE(view().Table().RowHeader(4).highlighted);
}

TEST_F(CrossReferenceViewTest, ACellTapShowsItsPathInTheTip) {
    OpenGrid(kAgentsCells, 0, 0);
    const QPoint cell = ColumnHeaderPoint(1) + QPoint(0, 18);
    Click(cell);
    const PopupView& tip = view().Tip();
    ASSERT_TRUE(tip.IsVisible());
    EXPECT_EQ(tip.Text(), "Beta-lactams, Penicillins, Pen G / Gram-positive, Strep\nd0o1");
    // Wider than the room beside the cell: against the right edge, 13 pixels short of the view's.
    EXPECT_EQ(tip.geometry().right() + 1, view().width() - 13);
    EXPECT_EQ(tip.geometry().top(), 33);
    // It draws every line it was sized for, 18 pixels each, the cell text last.
    const auto lines = tip.ShownLines();
    EXPECT_EQ(static_cast<int>(lines.size()) * 18 + 1, tip.height());
    EXPECT_EQ(lines.back(), u"d0o1");
    // A tap on the tip closes it.
    QTest::mouseClick(const_cast<PopupView*>(&tip), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(tip.IsVisible());
    // So does anything that moves the grid under it, or hides the grid.
    const std::function<void()> movers[] = {
        [&] { view().ScrollHorizontally(ScrollCode::LineForward); },
        [&] {
            QTest::mouseClick(Control<QPushButton>(CrossReferenceView::kRestoreId), Qt::LeftButton);
        },
        [&] { view().Show(0); },
    };
    for (const auto& move : movers) {
        view().Show(1);
        view().ScrollHorizontally(ScrollCode::Thumb, 0);
        Click(cell);
        ASSERT_TRUE(tip.IsVisible());
        move();
        EXPECT_FALSE(tip.IsVisible());
    }
}

TEST_F(CrossReferenceViewTest, AGroupGridComesBackAsItWasLeft) {
    OpenGrid(kAgentsCells, 2, 2);
    ASSERT_EQ(view().Table().ColumnCount(), 3);  // the Gram-negative organisms
    Click(RowHeaderPoint(1));
    Click(ColumnHeaderPoint(2));
    QTest::mouseClick(Control<QPushButton>(CrossReferenceView::kCompareId), Qt::LeftButton);
    Click(RowHeaderPoint(0));

    nav().FollowLink("L000000");
    OpenGrid(kAgentsCells, 2, 2);
    EXPECT_EQ(nav().CurrentViewCode(), kViewCrossReference);
    EXPECT_EQ(VisibleRows(), 1);
    EXPECT_EQ(VisibleColumns(), 1);
    EXPECT_TRUE(view().Table().RowHeader(1).highlighted);
    EXPECT_EQ(view().HorizontalPosition(), 0);

    // "Compare All" always reads the grid anew.
    OpenGrid(kAgentsCells, 0, 0);
    EXPECT_EQ(VisibleRows(), 5);
    EXPECT_EQ(VisibleColumns(), 8);
}

}  // namespace
}  // namespace vg
