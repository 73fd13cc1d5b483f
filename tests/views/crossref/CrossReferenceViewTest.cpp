#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <string>

#include "database/ColumnType.h"
#include "models/History.h"
#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/CrossReferenceHandbook.h"
#include "support/Fixtures.h"
#include "support/ReaderFixture.h"
#include "support/TempDir.h"
#include "text/LinkAddress.h"
#include "views/common/PopupView.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/TitleStrip.h"
#include "views/crossref/CrossReferenceView.h"
#include "views/crossref/TextDialog.h"
#include "views/crossreftree/CrossReferenceTreeView.h"
#include "views/history/HistoryView.h"
#include "views/html/HtmlViewer.h"

namespace vg {
namespace {

// The handbook's grid pages by the table field of their cells tables.
constexpr int kAgentsCells = 6;  // five drugs against eight organisms in three groups
constexpr int kFlatCells = 11;   // two rows, one column
constexpr int kBrokenPage = 12;  // no cells table: an empty grid

// The grid handbook with one more page, large enough to scroll both ways: 30 rows in three
// groups by 12 columns in two, "r<row>c<column>" in each cell. Column 5 is empty under a narrow
// header; row 20 holds a text far wider than its column and a link to a footnote with a word
// far wider than the footnote box. `cellsField` is the table field of its cells.
HandbookModel GridHandbook(int& cellsField) {
    using test::MakeTable;
    using test::Num;
    using test::Txt;
    HandbookModel handbook = test::CrossReferenceHandbook();
    // Table fields count on across pages, so the new page's tables follow those already present.
    // Its cells are the fifth of the six tables pushed below, hence the offset of 5, and its
    // footnotes the sixth, which the link in row 20 reaches as tables + 6. Reordering the page's
    // tables means changing both offsets.
    int tables = 0;
    for (const PageModel& page : handbook.pages) tables += static_cast<int>(page.tables.size());
    cellsField = tables + 5;

    TableModel rowGroups = MakeTable("S_01", {kUInt16, kText});
    TableModel rows = MakeTable("S_02", {kUInt16, kUInt16, kText});
    TableModel columnGroups = MakeTable("S_03", {kUInt16, kText}, {{Num(1), Txt("Left")}});
    columnGroups.rows.push_back({Num(2), Txt("Right")});
    columnGroups.role = 1;
    TableModel columns = MakeTable("S_04", {kUInt16, kUInt16, kText});
    TableModel cells = MakeTable("S_05", {kUInt16, kText, kText, kText, kText, kText, kText, kText,
                                          kText, kText, kText, kText, kText});
    cells.role = 99;
    // Groups take ten rows each and keys start at 1: row 20 gets group 20 / 10 + 1 = 3 and key 21.
    // The cells table repeats the row key as its first value to tie its texts to that row.
    for (int r = 0; r < 30; ++r) {
        if (r % 10 == 0)
            rowGroups.rows.push_back({Num(r / 10 + 1), Txt("Rows " + std::to_string(r))});
        rows.rows.push_back({Num(r / 10 + 1), Num(r + 1), Txt("Row " + std::to_string(r))});
        // The key occupies index 0, so the text of grid column c sits at index c + 1 of the
        // record.
        std::vector<CellValue> row{Num(r + 1)};
        for (int c = 0; c < 12; ++c)
            row.push_back(Txt(c == 5 ? "" : "r" + std::to_string(r) + "c" + std::to_string(c)));
        cells.rows.push_back(row);
    }
    // Six columns go to each group: column 5 gets group 5 / 6 + 1 = 1 and column 6 gets group 2.
    for (int c = 0; c < 12; ++c)
        columns.rows.push_back(
            {Num(c / 6 + 1), Num(c + 1), Txt(c == 5 ? "5" : "k" + std::to_string(c))});
    // Because of the leading key, index 4 is grid column 3 and index 5 is grid column 4. The
    // scrolling and footnote tests below depend on these two places.
    cells.rows[20][4] = Txt("a text far wider than any column");
    cells.rows[20][5] = Txt("<A HREF=\"" + MakeLinkAddress(tables + 6, 1) + "\">1</A>");
    // The record key 1 is the one the link above names. The 3000 letters hold no space, so there
    // is nowhere to break the line between words.
    const TableModel footnotes = MakeTable("S_Footnotes", {kUInt16, kText},
                                           {{Num(1), Txt(std::string(3000, 'w') + " last words")}});
    handbook.pages.push_back({"Scrolling: Thirty by twelve",
                              1004,
                              {rowGroups, rows, columnGroups, columns, cells, footnotes}});
    return handbook;
}

class CrossReferenceViewTest : public ::testing::Test {
  protected:
    // The handbook is built while reader_ is being initialised, and building it also fills
    // scrollingCells_ through the reference parameter.
    CrossReferenceViewTest() : reader_(GridHandbook(scrollingCells_)) {}
    void SetUp() override {
        // The window has to be shown as well as started: Qt reports a child widget as invisible
        // while its window is hidden, and the tests check isVisible() on the bars and the view.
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
    // A click as the window system delivers it, at a point of the widget.
    void ClickInWindow(const QWidget* widget, QPoint at) {
        QTest::mouseClick(reader_.window().windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(&reader_.window(), at));
    }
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

    // Shows the grid at the view height an open input panel leaves, or at the full height.
    void SetInputPanel(bool open) {
        QRect rect = reader_.program().viewRect;
        // At 188 pixels the view has 7 table lines, header line included, and at 268 it has 12.
        // Show(1) must follow the change for the view to take up the new height.
        rect.setHeight(open ? 188 : 268);
        reader_.program().viewRect = rect;
        view().Show(1);
    }
    QImage GridImage() { return view().grab().toImage(); }

    // Must stay declared before reader_. Members are initialised in declaration order, so with the
    // two swapped the 0 here would overwrite the field number GridHandbook had just stored.
    int scrollingCells_ = 0;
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
        EXPECT_EQ(button->font(), reader_.program().fonts.SmallFont());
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
    // With no rows or columns, just the row header width and the header line remain.
    EXPECT_EQ(view().ContentWidth(), 68);
    EXPECT_EQ(view().ContentHeight(), 18);
    const QImage shot = view().grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 20), QColor(Qt::white));
    // Sampling the same pixel on a loaded grid shows that the white above comes from the grid
    // being empty: here the point falls on the grey frame of the corner box.
    OpenGrid(kFlatCells, 0, 0);
    EXPECT_EQ(view().grab().toImage().pixelColor(0, 20), QColor(0x78, 0x78, 0x78));
}

TEST_F(CrossReferenceViewTest, ScrollsByItsStepsAndStopsAtTheEnds) {
    OpenGrid(kAgentsCells, 0, 0);
    auto* across = Control<QScrollBar>(CrossReferenceView::kHorizontalBarId);
    across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // A single step is 10 pixels and a page is 25, so the position goes 0, 10, 35, and the two
    // opposite actions bring it back through 10 to 0.
    EXPECT_EQ(view().HorizontalPosition(), 10);
    across->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view().HorizontalPosition(), 35);
    across->triggerAction(QAbstractSlider::SliderPageStepSub);
    across->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(view().HorizontalPosition(), 0);
    for (int i = 0; i < 100; ++i) across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // A hundred steps ask for 1000 pixels, more than the grid can be wide, so the position stops
    // at its limit. The 13 added is the width set aside for the vertical bar's column.
    EXPECT_EQ(view().HorizontalPosition(), view().ContentWidth() - view().width() + 13);
    EXPECT_EQ(across->value(), view().HorizontalPosition());

    // The transposed grid of the first class: eight organisms down, three drugs across. With the
    // input panel's share of the screen taken, seven lines show and the grid scrolls down.
    OpenGrid(kAgentsCells, 1, 1);
    EXPECT_EQ(view().Table().RowCount(), 8);
    QRect shorter = reader_.program().viewRect;
    // Kept before the height is changed, so that the second half of the test can put back the
    // exact rectangle.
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
    // The content is 18 + 8 * 18 = 162 pixels and seven lines show 126, which leaves 36 to scroll.
    // The page reached 18, the first step reaches 36 and the second must not go beyond it.
    EXPECT_EQ(view().VerticalPosition(), view().ContentHeight() - 18 * 7);
    // The panel goes: the grid, scrolled to its end, gives the lines gained back from its top.
    reader_.program().viewRect = full;
    view().Show(1);
    EXPECT_EQ(view().TableLines(), 12);
    // Twelve lines hold 216 pixels, more than the 162 of content, so no scrolled position is left
    // to keep.
    EXPECT_EQ(view().VerticalPosition(), 0);
}

TEST_F(CrossReferenceViewTest, HeadersHighlightAndCompareKeepsOnlyThem) {
    OpenGrid(kAgentsCells, 0, 0);
    Click(RowHeaderPoint(0));
    Click(RowHeaderPoint(2));
    EXPECT_TRUE(view().Table().RowHeader(0).highlighted);
    EXPECT_TRUE(view().Table().RowHeader(2).highlighted);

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

TEST_F(CrossReferenceViewTest, CompareWithOneSideHighlightedKeepsAllOfTheOther) {
    // Taps through the window: rows 0 and 2 of five, or columns 1 and 6 of eight, or nothing.
    const struct {
        const char* what;
        std::vector<int> rows;
        std::vector<int> columns;
        int visibleRows;
        int visibleColumns;
    } cases[] = {
        {"rows only: every column stays", {0, 2}, {}, 2, 8},
        {"columns only: every row stays", {}, {1, 6}, 5, 2},
        {"nothing highlighted: nothing happens", {}, {}, 5, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenGrid(kAgentsCells, 0, 0);
        for (int row : c.rows) ClickInWindow(&view(), RowHeaderPoint(row));
        for (int column : c.columns) {
            view().ScrollHorizontally(ScrollCode::Thumb, column < 4 ? 0 : 10000);
            ClickInWindow(&view(), ColumnHeaderPoint(column));
        }
        auto* compare = Control<QPushButton>(CrossReferenceView::kCompareId);
        ClickInWindow(compare, compare->rect().center());
        EXPECT_EQ(VisibleRows(), c.visibleRows);
        EXPECT_EQ(VisibleColumns(), c.visibleColumns);
        for (int row : c.rows) EXPECT_TRUE(view().Table().RowHeader(row).visible) << row;
        for (int column : c.columns)
            EXPECT_TRUE(view().Table().ColumnHeader(column).visible) << column;
        for (int r = 0; r < view().Table().RowCount(); ++r)
            EXPECT_FALSE(view().Table().RowHeader(r).highlighted) << r;
        EXPECT_EQ(view().ContentHeight(), 18 + 18 * c.visibleRows);
    }
}

TEST_F(CrossReferenceViewTest, AGroupsGridIsTitledAsItsHistoryEntry) {
    // Chosen in the selection tree by a tap through the window.
    const struct {
        const char* item;
        const char* title;
    } cases[] = {
        {"Gram-negative", "Spectra: Gram-negative"},
        // Its first group has no label: the grid shows that group, named by its class.
        {"Others", "Spectra: Others"},
        {"Compare All", "Spectra: Test agents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        nav().FollowLink("L010000");
        auto& tree = nav().Find<CrossReferenceTreeView>()->Tree();
        QTreeWidgetItem* item = tree.findItems(c.item, Qt::MatchExactly).value(0);
        ASSERT_TRUE(item);
        ClickInWindow(tree.viewport(), tree.visualItemRect(item).topLeft() + QPoint(25, 5));
        ASSERT_EQ(nav().CurrentViewCode(), kViewCrossReference);
        EXPECT_EQ(view().TitleBar().Text(), c.title);
    }
    // A group under a named class: "Penicillins" under "Beta-lactams".
    nav().FollowLink("L010000");
    auto& tree = nav().Find<CrossReferenceTreeView>()->Tree();
    QTreeWidgetItem* classItem = tree.findItems("Beta-lactams", Qt::MatchExactly).value(0);
    ASSERT_TRUE(classItem);
    classItem->setExpanded(true);
    QTreeWidgetItem* group = classItem->child(0);
    ClickInWindow(tree.viewport(), tree.visualItemRect(group).topLeft() + QPoint(25, 5));
    ASSERT_EQ(nav().CurrentViewCode(), kViewCrossReference);
    EXPECT_EQ(view().TitleBar().Text(), "Spectra: Penicillins");
    EXPECT_EQ(nav().History()->Model().Entries().back().title, "Spectra: Penicillins");
}

TEST_F(CrossReferenceViewTest, TheCornerHighlightsEverythingAndClearsItAgain) {
    OpenGrid(kAgentsCells, 0, 0);
    // One row is highlighted beforehand so that the corner must set every header. If it flipped
    // each one instead, row 1 would come out plain.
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
            // This click returns only after the dialog has closed, so it has to go through
            // WithDialog.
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
                   const QtFontMetrics font(reader_.program().fonts.NormalFont());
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
    // Wider than the room beside the cell: against the right edge, 13 pixels short of the view's;
    // this one is wider than that room too (its lines are measured with the spaces they break
    // at), so it starts at the view's left edge and reaches a little over the bar.
    EXPECT_EQ(tip.geometry().left(), 0);
    EXPECT_GE(tip.geometry().right() + 1, view().width() - 13);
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
        [&] {
            Click(RowHeaderPoint(0));
            Click(ColumnHeaderPoint(0));
            view().Compare();
            view().Restore();
        },
        [&] { OpenGrid(kAgentsCells, 0, 0); },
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
    // RowHeaderPoint counts visible rows. After the comparison the single visible row is row 1 of
    // the table, so this click highlights RowHeader(1).
    Click(RowHeaderPoint(0));

    // Leaves the grid for another view, so that opening it again with the same key and mode has to
    // bring back the hidden rows, the hidden columns and the highlight.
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

TEST_F(CrossReferenceViewTest, ScrolledStepByStepItShowsWhatAFullDrawingShows) {
    // Each script ends where a drawing from scratch is compared with what the steps left.
    auto keys = [&](std::initializer_list<Qt::Key> list) {
        for (Qt::Key key : list) QTest::keyClick(&view(), key);
    };
    auto bars = [&](int id, std::initializer_list<QAbstractSlider::SliderAction> actions) {
        for (auto action : actions) Control<QScrollBar>(id)->triggerAction(action);
    };
    const int across = CrossReferenceView::kHorizontalBarId;
    const int down = CrossReferenceView::kVerticalBarId;
    const struct {
        const char* what;
        std::function<void()> steps;
    } scripts[] = {
        {"line steps",
         [&] {
             keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                   Qt::Key_Up, Qt::Key_Left, Qt::Key_Down});
         }},
        {"pages",
         [&] {
             keys({Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp});
             bars(across, {QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepAdd,
                           QAbstractSlider::SliderPageStepSub});
             bars(down, {QAbstractSlider::SliderPageStepAdd});
         }},
        {"odd thumb pixels",
         [&] {
             // These positions are multiples of neither the 18 pixel row nor the 10 pixel step, so
             // rows and columns are cut at the edges. At 41, for example, two rows and 5 pixels of
             // the third have gone past the top.
             view().ScrollVertically(ScrollCode::Thumb, 7);
             view().ScrollHorizontally(ScrollCode::Thumb, 13);
             view().ScrollVertically(ScrollCode::Thumb, 41);
             view().ScrollHorizontally(ScrollCode::Thumb, 101);
             view().ScrollHorizontally(ScrollCode::Thumb, 57);
             view().ScrollVertically(ScrollCode::Thumb, 23);
         }},
        {"widening: the wide text of row 20 comes into view",
         [&] {
             keys({Qt::Key_Right, Qt::Key_Right});
             // Twelve lines down, the 11 visible rows are 12 to 22, which include row 20. Its wide
             // text changes the width of column 3 while part of the grid is already drawn.
             for (int i = 0; i < 12; ++i) keys({Qt::Key_Down});
             keys({Qt::Key_Left});
         }},
        {"input panel on and off",
         [&] {
             keys({Qt::Key_End});
             SetInputPanel(true);
             keys({Qt::Key_Up, Qt::Key_Right, Qt::Key_Right});
             SetInputPanel(false);
             keys({Qt::Key_Up, Qt::Key_Left});
         }},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.what);
        OpenGrid(scrollingCells_, 0, 0);
        script.steps();
        // Grabbed before anything else touches the view, so the image holds just what the steps
        // drew.
        const QImage stepped = GridImage();
        const int hs = view().HorizontalPosition();
        const int vs = view().VerticalPosition();
        // Opening and closing the input panel draws the whole grid anew where it stands.
        SetInputPanel(true);
        SetInputPanel(false);
        // The images can be compared only at the same position. Shrinking the view raises the
        // scroll limit, here from 342 to 432 pixels, so closing and opening the panel has no cause
        // to move the grid.
        ASSERT_EQ(view().HorizontalPosition(), hs);
        ASSERT_EQ(view().VerticalPosition(), vs);
        EXPECT_TRUE(GridImage() == stepped) << "at " << hs << ", " << vs;
    }
    // The widened column shows its whole 62 pixels.
    EXPECT_EQ(view().ColumnWidth(3), 62);
}

TEST_F(CrossReferenceViewTest, AFullRedrawShowsWhatScrollingDrew) {
    // Scrolled a whole screen away and back, the grid is drawn by the scrolls alone: the exposed
    // band is the whole view. A full redraw over strips that hold another part of the grid must
    // show the same.
    OpenGrid(scrollingCells_, 0, 0);
    // 10000 lies beyond both ends, so each jump stops at its limit. The assertions make sure that
    // this is more than a whole view away, leaving no drawn pixels that a scroll could reuse.
    auto scrollFarAway = [&] {
        view().ScrollHorizontally(ScrollCode::Thumb, 10000);
        view().ScrollVertically(ScrollCode::Thumb, 10000);
        ASSERT_GT(view().HorizontalPosition(), view().width());
        ASSERT_GT(view().VerticalPosition(), view().height());
    };
    // The columns measured at the far end narrow the grid, and the next jump ends further left:
    // twice, so that the last jump measures no more columns and leaves the widths as they are.
    scrollFarAway();
    scrollFarAway();
    view().ScrollHorizontally(ScrollCode::Thumb, 0);
    view().ScrollVertically(ScrollCode::Thumb, 0);
    const QImage scrolled = GridImage();
    // Fills the strips with the far end of the grid again, so that a redraw which left old pixels
    // behind would differ from the image taken at the start. Restore also has to return to
    // position 0 for the images to match.
    scrollFarAway();
    view().Restore();
    EXPECT_TRUE(GridImage() == scrolled);
}

TEST_F(CrossReferenceViewTest, AnEmptyColumnIsAsNarrowAsALoadedCell) {
    OpenGrid(scrollingCells_, 0, 0);
    // A column that has not come into view has the full 62 pixels. Scrolling it into view measures
    // its contents, and the empty cells under a one-letter header bring it down to 15.
    EXPECT_EQ(view().ColumnWidth(5), 62);  // not seen yet
    view().ScrollHorizontally(ScrollCode::Thumb, 100);
    EXPECT_EQ(view().ColumnWidth(5), 15);
}

TEST_F(CrossReferenceViewTest, KeysWheelAndMiddleDragScroll) {
    OpenGrid(scrollingCells_, 0, 0);
    ASSERT_EQ(view().TableLines(), 12);
    // 31 lines of content, header included, make 558 pixels. Less the 216 on show, that puts the
    // end at 342.
    const int end = view().ContentHeight() - 18 * 12;
    // The platform decides how many lines one wheel notch scrolls, so the expected value is
    // computed from it.
    const int wheelRows = QApplication::wheelScrollLines();
    // Qt gives wheel angles in eighths of a degree, so the usual 15 degree notch is 120. A
    // negative vertical angle scrolls down.
    auto wheel = [&](QPoint angle, Qt::KeyboardModifiers modifiers = {}) {
        QWheelEvent event(QPointF(120, 100), view().mapToGlobal(QPointF(120, 100)), {}, angle,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &event);
    };
    // The returned function runs after key() has returned, so it holds its own copy of k rather
    // than a reference to the finished call's parameter.
    auto key = [&](Qt::Key k) { return [&, k] { QTest::keyClick(&view(), k); }; };
    // The cases run in order on the same grid, and each expected position builds on where the one
    // before left it. Adding, removing or moving a case shifts those after it.
    const struct {
        const char* what;
        std::function<void()> input;
        int hs;
        int vs;
    } cases[] = {
        {"down arrow: a line", key(Qt::Key_Down), 0, 18},
        {"up arrow", key(Qt::Key_Up), 0, 0},
        {"right arrow: 10 pixels", key(Qt::Key_Right), 10, 0},
        {"left arrow", key(Qt::Key_Left), 0, 0},
        {"page down: the 11 rows of a screen", key(Qt::Key_PageDown), 0, 18 * 11},
        {"page down stops at the end",
         [&] {
             // The case before left the grid at 198. The first press asks for 396 and stops at
             // 342, and the second must stay there.
             key(Qt::Key_PageDown)();
             key(Qt::Key_PageDown)();
         },
         0, end},
        {"page up", key(Qt::Key_PageUp), 0, end - 18 * 11},
        {"home", key(Qt::Key_Home), 0, 0},
        {"end", key(Qt::Key_End), 0, end},
        {"wheel towards the user: rows down",
         [&] {
             key(Qt::Key_Home)();
             wheel({0, -120});
         },
         0, 18 * wheelRows},
        {"half turns add up",
         [&] {
             // Neither half reaches a notch alone. Together they make 120 and undo the notch down
             // from the case before, while a view that dropped partial turns would stay scrolled.
             wheel({0, 60});
             wheel({0, 60});
         },
         0, 0},
        {"wheel with Shift: 10 pixels across",
         [&] {
             wheel({0, -120}, Qt::ShiftModifier);
         },
         10, 0},
        {"horizontal wheel",
         [&] {
             // Two notches of 10 pixels take the position from 10 to 30, and the single notch back
             // in the next case leaves it at 20, where the drag below begins.
             wheel({-240, 0});
         },
         30, 0},
        {"horizontal wheel back",
         [&] {
             wheel({120, 0});
         },
         20, 0},
    };
    for (const auto& c : cases) {
        c.input();
        EXPECT_EQ(view().HorizontalPosition(), c.hs) << c.what;
        EXPECT_EQ(view().VerticalPosition(), c.vs) << c.what;
    }

    // A middle-button drag pans the grid with the pointer, stopping at its edges, and taps
    // nothing.
    const QPoint from = RowHeaderPoint(3) + QPoint(80, 0);
    // A Qt move event names no button as its cause and lists the held ones separately, so the
    // middle button goes in the second place.
    auto move = [&](QPoint to) {
        QMouseEvent event(QEvent::MouseMove, to, view().mapToGlobal(to), Qt::NoButton,
                          Qt::MiddleButton, {});
        QApplication::sendEvent(&view(), &event);
    };
    QTest::mousePress(&view(), Qt::MiddleButton, {}, from);
    move(from + QPoint(-15, -40));
    // The grid follows the pointer: 15 pixels to the left raise the position from 20 to 35, and 40
    // pixels up raise it from 0 to 40.
    EXPECT_EQ(view().HorizontalPosition(), 35);
    EXPECT_EQ(view().VerticalPosition(), 40);
    move(from + QPoint(100, 100));
    EXPECT_EQ(view().HorizontalPosition(), 0);
    EXPECT_EQ(view().VerticalPosition(), 0);
    QTest::mouseRelease(&view(), Qt::MiddleButton, {}, from);
    // This event still claims that the middle button is held, so the position stays at 0 only if
    // the release ended the drag.
    move(from + QPoint(-15, -40));
    EXPECT_EQ(view().VerticalPosition(), 0);
    EXPECT_FALSE(view().Tip().IsVisible());

    // Shift or Ctrl with a left press taps nothing either; Escape closes the tip.
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::ShiftModifier, RowHeaderPoint(0));
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::ControlModifier, RowHeaderPoint(0));
    EXPECT_FALSE(view().Table().RowHeader(0).highlighted);
    Click(ColumnHeaderPoint(1) + QPoint(0, 18));
    ASSERT_TRUE(view().Tip().IsVisible());
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_FALSE(view().Tip().IsVisible());
}

TEST_F(CrossReferenceViewTest, AFootnoteTooWideForItsBoxShowsWholeInTheLargestBox) {
    OpenGrid(scrollingCells_, 0, 0);
    // Row 20 starts at 360, beyond the limit of 342, so the grid stops at its end with row 19 at
    // the top and row 20 just below it.
    view().ScrollVertically(ScrollCode::Thumb, 18 * 20);
    view().ScrollHorizontally(ScrollCode::Thumb, 150);
    const CellEntry& cell = view().Table().Cell(20, 4);
    ASSERT_EQ(cell.links.size(), 1u);
    const PixelRect hot = cell.links[0].hot;
    // Unlike a row header, a cell moves with both bars, so both positions are subtracted from its
    // link's rectangle.
    const QPoint onLink(hot.left + 1 - view().HorizontalPosition(),
                        hot.top + 15 - view().VerticalPosition() + 2);
    WithDialog([&] { Click(onLink); },
               [&](QDialog& dialog) {
                   EXPECT_EQ(dialog.windowTitle(), "Footnote");
                   EXPECT_EQ(dialog.size(), QSize(240, 268));
                   auto* viewer = FindControl<HtmlViewer>(&dialog, TextDialog::kViewerId);
                   ASSERT_TRUE(viewer);
                   EXPECT_TRUE(viewer->Source().contains(QString(3000, 'w') + " last words"));
               });
}

// The reader itself at twice the scale, on the bundled handbook's grid.
TEST(CrossReferenceViewScaleTest, AtTwiceTheScaleGridLinesAreTwoPixelsWide) {
    // The screenshot and the configuration path both lie in this directory.
    test::TempDir dir;
    const QString shot = QString::fromStdString((dir / "grid.png").string());
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VANTREL_CONFIG"),
                       QString::fromStdString((dir / "config").string()));
    // Qt's offscreen platform draws without a display, so the child process can run where there is
    // no screen.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    reader.setProcessEnvironment(environment);
    reader.start(QStringLiteral(VG_READER_PROGRAM),
                 {QStringLiteral("--scale"), QStringLiteral("2"), QStringLiteral("--screenshot"),
                  shot, QStringLiteral("--go"), QStringLiteral("L180001,1")});
    // False after a minute without an exit, and also when the program could not be started.
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().constData();
    const QImage image(shot);
    // Twice a window of 240 by 294 pixels.
    ASSERT_EQ(image.size(), QSize(480, 588));
    // Down the middle of the first column's boxes: every grey rule between two boxes is two
    // pixels thick, and never blurred into neighbouring shades.
    const QColor grey(0x78, 0x78, 0x78);
    // Positions in the image are twice those of the view: x 90 lies to the right of where the
    // first column starts, at 71, and the scan runs from the top of the first row at 34 down to
    // 200.
    const int x = 2 * 90;
    int rules = 0;
    // The loop advances y in its body: by one on other colours, and past the whole run on grey.
    // The row named in a failure message is therefore the one just below the rule.
    for (int y = 2 * 34; y < 2 * 200;) {
        if (image.pixelColor(x, y) != grey) {
            ++y;
            continue;
        }
        int thickness = 0;
        while (image.pixelColor(x, y) == grey) ++thickness, ++y;
        EXPECT_EQ(thickness, 2) << "at " << y;
        ++rules;
    }
    // Without this count, an image with no grey on the scanned line would pass, since the
    // thickness check would never run.
    EXPECT_GE(rules, 5);
}

}  // namespace
}  // namespace vg
