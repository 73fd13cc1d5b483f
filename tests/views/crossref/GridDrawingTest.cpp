// The grid draws the same whatever path led to a position: random runs of scrolling, panning,
// highlighting, Compare and Restore and font changes, sent as the window system sends input,
// each ending with the picture on screen compared with the grid drawn from scratch at the same
// positions. ctest runs this program once per window scale (QT_SCALE_FACTOR).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "authoring/HandbookSource.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "models/CrossReferencePage.h"
#include "platform/ControlId.h"
#include "platform/Screen.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "resources/MenuDefinition.h"
#include "support/Fixtures.h"
#include "support/ReaderFixture.h"
#include "text/LinkAddress.h"
#include "views/common/PopupView.h"
#include "views/crossref/CrossReferenceView.h"
#include "views/crossref/TextDialog.h"

namespace vg {
namespace {

constexpr int kBigRows = 500;
constexpr int kBigColumns = 100;
constexpr int kBigRowGroup = 20;
constexpr int kBigColumnGroup = 10;

// The sample handbook with one more grid page: 500 rows in 25 groups by 100 columns in ten.
// Cells and labels vary in width, so columns narrow and widen as they come into view and some
// texts are clipped; some cells are empty, some hold footnote links.
HandbookModel SampleWithBigGrid() {
    using test::MakeTable;
    using test::Num;
    using test::Txt;
    HandbookModel handbook = ReadHandbookSource(VG_SAMPLE_SOURCE);
    int tables = 0;
    for (const PageModel& page : handbook.pages) tables += static_cast<int>(page.tables.size());
    const int footnotesField = tables + 6;

    TableModel rowGroups = MakeTable("P_01", {kUInt16, kText});
    TableModel rows = MakeTable("P_02", {kUInt16, kUInt16, kText});
    TableModel columnGroups = MakeTable("P_03", {kUInt16, kText});
    columnGroups.role = 1;
    TableModel columns = MakeTable("P_04", {kUInt16, kUInt16, kText});
    TableModel cells = MakeTable("P_05", {kUInt16});
    for (int c = 1; c <= kBigColumns; ++c) {
        cells.columns.push_back({"c" + std::to_string(c), kText});
        cells.labels += "|c" + std::to_string(c);
    }
    cells.role = 99;
    for (int g = 0; g < kBigRows / kBigRowGroup; ++g)
        rowGroups.rows.push_back({Num(g + 1), Txt("Group " + std::to_string(g))});
    for (int g = 0; g < kBigColumns / kBigColumnGroup; ++g)
        columnGroups.rows.push_back({Num(g + 1), Txt("Kind " + std::to_string(g))});
    const std::string link = "<A HREF=\"" + MakeLinkAddress(footnotesField, 1) + "\">1</A>";
    for (int r = 0; r < kBigRows; ++r) {
        const std::string label =
            r % 7 == 3 ? "A row label far too long to fit its box" : "Row " + std::to_string(r);
        rows.rows.push_back({Num(r / kBigRowGroup + 1), Num(r + 1), Txt(label)});
        std::vector<CellValue> row{Num(r + 1)};
        for (int c = 0; c < kBigColumns; ++c) {
            const int kind = (r * 31 + c * 17) % 23;
            std::string text = std::to_string(r) + "." + std::to_string(c);
            if (kind == 0) text.clear();
            if (kind == 1) text = "+";
            if (kind == 2) text = "a cell text wider than its column";
            if (kind == 3) text = "S" + link;
            if (kind == 4) text = "R, " + link;
            row.push_back(Txt(text));
        }
        cells.rows.push_back(row);
    }
    for (int c = 0; c < kBigColumns; ++c) {
        const std::string label = c % 9 == 4   ? "A long column label"
                                  : c % 9 == 7 ? "Col" + link
                                               : "C" + std::to_string(c);
        columns.rows.push_back({Num(c / kBigColumnGroup + 1), Num(c + 1), Txt(label)});
    }
    const TableModel footnotes =
        MakeTable("P_Footnotes", {kUInt16, kText}, {{Num(1), Txt("A footnote")}});
    handbook.pages.push_back({"Synthetic: Five hundred by one hundred",
                              1004,
                              {rowGroups, rows, columnGroups, columns, cells, footnotes}});
    return handbook;
}

// Draws numbers from a fixed seed, the same on every platform.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }

  private:
    std::mt19937 engine_;
};

// A person who taps a link in a header reads the footnote that opens, then clicks its OK.
class FootnoteReader : public QObject {
  public:
    int read = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog) return false;
        ++read;
        // Once the dialog runs its own loop and takes input.
        QTimer::singleShot(0, dialog, [dialog] {
            const auto* ok = FindControl<QPushButton>(dialog, TextDialog::kOkId);
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                              ok->mapTo(dialog, ok->rect().center()));
        });
        return false;
    }
};

class GridDrawingTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { handbook_ = new HandbookModel(SampleWithBigGrid()); }
    static void TearDownTestSuite() {
        delete handbook_;
        handbook_ = nullptr;
    }

    GridDrawingTest() : reader_(*handbook_, false) {}
    void SetUp() override {
        reader_.Start();
        reader_.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader_.window()));
        QApplication::instance()->installEventFilter(&footnotes_);
    }
    void TearDown() override { QApplication::instance()->removeEventFilter(&footnotes_); }

    Navigator& nav() { return reader_.navigator(); }
    CrossReferenceView& view() { return *nav().Find<CrossReferenceView>(); }
    QWindow& window() { return *reader_.window().windowHandle(); }

    // The cells table field of the page whose first table is named so.
    int CellsField(const char* firstTable) {
        ContentDatabase& database = reader_.program().database;
        const std::optional<CrossReferencePage> page =
            CrossReferencePage::Read(database, database.FindTable(firstTable));
        return page ? page->cellsTable + 1 : -1;
    }
    void OpenGrid(int cellsField) {
        const std::uint16_t compareAll[] = {0, 0};
        nav().Navigate(cellsField, compareAll, std::nullopt, true);
        ASSERT_EQ(nav().CurrentViewCode(), kViewCrossReference);
    }
    // A view of this size instead of the handheld's, in a window as large.
    void UseViewSize(QSize size) {
        reader_.window().setFixedSize(size.width(), size.height() + kMenuBarHeight);
    }

    // Input as the window system delivers it, at view points.
    QPoint InWindow(const QWidget* widget, QPoint at) {
        return widget->mapTo(&reader_.window(), at);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&window(), key, modifiers);
    }
    void Click(QPoint at, const QWidget* widget = nullptr) {
        QTest::mouseClick(&window(), Qt::LeftButton, {}, InWindow(widget ? widget : &view(), at));
    }
    void Pan(QPoint from, const std::vector<QPoint>& moves) {
        QTest::mousePress(&window(), Qt::MiddleButton, {}, InWindow(&view(), from));
        for (QPoint to : moves) QTest::mouseMove(&window(), InWindow(&view(), to));
        QTest::mouseRelease(&window(), Qt::MiddleButton, {}, InWindow(&view(), moves.back()));
    }
    void Wheel(QPoint angle, Qt::KeyboardModifiers modifiers = {}) {
        const QPoint at = InWindow(&view(), {view().width() / 2, 100});
        QWheelEvent event(at, window().mapToGlobal(at), {}, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window(), &event);
        QApplication::processEvents();
    }
    QScrollBar& Bar(int id) { return *FindControl<QScrollBar>(&view(), id); }
    // Drags the bar's thumb to `fraction` of its groove.
    void DragThumb(QScrollBar& bar, double fraction) {
        if (!bar.isVisible()) return;
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        const QRect thumb = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                        QStyle::SC_ScrollBarSlider, &bar);
        const QRect groove = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                         QStyle::SC_ScrollBarGroove, &bar);
        const bool across = bar.orientation() == Qt::Horizontal;
        const int length = across ? groove.width() : groove.height();
        const QPoint to = across
                              ? QPoint(groove.left() + int(fraction * length), thumb.center().y())
                              : QPoint(thumb.center().x(), groove.top() + int(fraction * length));
        QTest::mousePress(&window(), Qt::LeftButton, {}, InWindow(&bar, thumb.center()));
        QTest::mouseMove(&window(), InWindow(&bar, (thumb.center() + to) / 2));
        QTest::mouseMove(&window(), InWindow(&bar, to));
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, InWindow(&bar, to));
    }
    // A click on one of the bar's arrows (a line) or on its groove near an end (a page).
    void ClickBar(QScrollBar& bar, bool forward, bool page) {
        if (!bar.isVisible()) return;
        const bool across = bar.orientation() == Qt::Horizontal;
        const int length = across ? bar.width() : bar.height();
        const int inset = page ? 20 : 4;
        const int along = forward ? length - inset : inset;
        Click(across ? QPoint(along, bar.height() / 2) : QPoint(bar.width() / 2, along), &bar);
    }
    void Button(int id) {
        auto* button = FindControl<QPushButton>(&view(), id);
        Click(button->rect().center(), button);
    }

    // One random step of what a person does with the grid, at places that follow the grid's
    // geometry: its row headers' column, its width and its lines.
    std::string Step(Dice& dice) {
        const int lines = view().TableLines();
        const int header = view().Geometry().HeaderWidth();
        const int width = view().width();
        switch (dice.Below(16)) {
            case 0: {
                const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
                Key(keys[dice.Below(4)]);
                return "arrow key";
            }
            case 1: {
                const Qt::Key keys[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                        Qt::Key_End};
                Key(keys[dice.Below(4)]);
                return "page key";
            }
            case 2:
                ClickBar(Bar(CrossReferenceView::kVerticalBarId), dice.Below(2), dice.Below(2));
                return "vertical bar click";
            case 3:
                ClickBar(Bar(CrossReferenceView::kHorizontalBarId), dice.Below(2), dice.Below(2));
                return "horizontal bar click";
            case 4:
                DragThumb(Bar(CrossReferenceView::kVerticalBarId), dice.Below(1001) / 1000.0);
                return "vertical thumb";
            case 5:
                // Often to the far right, over columns never measured.
                DragThumb(Bar(CrossReferenceView::kHorizontalBarId),
                          dice.Below(2) ? 1.0 : dice.Below(1001) / 1000.0);
                return "horizontal thumb";
            case 6:
                Wheel({0, 120 * (dice.Below(2) ? 1 : -1)});
                return "wheel";
            case 7:
                Wheel({120 * dice.Between(-2, 2), 0});
                return "horizontal wheel";
            case 8:
                Wheel({0, 60 * dice.Between(-2, 2)}, Qt::ShiftModifier);
                return "wheel with Shift";
            case 9:
            case 10: {
                const QPoint from(dice.Between(header + 2, width - 40),
                                  dice.Between(40, 18 * lines));
                std::vector<QPoint> moves;
                for (int i = dice.Between(1, 3); i > 0; --i)
                    moves.push_back(
                        {dice.Between(0, width - 10), dice.Between(20, 18 * lines + 10)});
                Pan(from, moves);
                return "pan";
            }
            case 11:
                Click({dice.Between(2, header - 2), dice.Between(35, 18 * lines + 14)});
                return "row header tap";
            case 12:
                Click({dice.Between(header + 2, width - 20), dice.Between(17, 32)});
                return "column header tap";
            case 13:
                Button(dice.Below(3) ? CrossReferenceView::kCompareId
                                     : CrossReferenceView::kRestoreId);
                return "compare or restore";
            case 14: {
                const int sizes[] = {kCmdFontSmall, kCmdFontMedium, kCmdFontLarge};
                reader_.window().OnCommand(sizes[dice.Below(3)]);
                QApplication::processEvents();
                return "font size";
            }
            default:
                if (dice.Below(2)) Click({header / 2, 24});  // the corner: every header on or off
                return "corner tap";
        }
    }

    // What the view shows of the grid, beside what a drawing from scratch at the same positions
    // gives; the title strip and the bars lying over its edges are left out.
    ::testing::AssertionResult ShowsWhatADrawingFromScratchShows() {
        // A tap may have opened the tip over the grid; Escape closes it.
        if (view().Tip().IsVisible()) Key(Qt::Key_Escape);
        QApplication::processEvents();
        const QImage shown = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = view().Drawing().FromScratch();
        const qreal ratio = shown.devicePixelRatio();
        const int barsTop = 18 * view().TableLines() + 15;
        const QRect compared(
            QPoint(0, std::ceil(17 * ratio)),
            QPoint(std::floor((view().width() - 13) * ratio) - 1, std::floor(barsTop * ratio) - 1));
        int differing = 0;
        QPoint first(-1, -1);
        const auto line = [&](const QImage& image, int y) {
            return reinterpret_cast<const QRgb*>(image.constScanLine(y)) + compared.left();
        };
        for (int y = compared.top(); y <= compared.bottom(); ++y) {
            const QRgb* a = line(shown, y);
            const QRgb* b = line(expected, y);
            if (std::equal(a, a + compared.width(), b)) continue;
            for (int x = 0; x < compared.width(); ++x)
                if (a[x] != b[x] && !differing++) first = {compared.left() + x, y};
        }
        if (differing == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << differing << " device pixels differ, the first at " << first.x() << ", "
               << first.y() << "; positions " << view().HorizontalPosition() << ", "
               << view().VerticalPosition() << " at scale " << ratio;
    }
    ::testing::AssertionResult BarsAgreeWithThePositions() {
        const QScrollBar& across = Bar(CrossReferenceView::kHorizontalBarId);
        const QScrollBar& down = Bar(CrossReferenceView::kVerticalBarId);
        const int hs = view().HorizontalPosition();
        const int vs = view().VerticalPosition();
        const int maxHs = std::max(view().ContentWidth() - view().width() + 13, 0);
        const int maxVs = std::max(view().ContentHeight() - 18 * view().TableLines(), 0);
        if (across.value() == hs && down.value() == vs && across.maximum() == maxHs &&
            down.maximum() == maxVs && hs >= 0 && hs <= maxHs && vs >= 0 && vs <= maxVs)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "bars " << across.value() << " of " << across.maximum() << ", " << down.value()
               << " of " << down.maximum() << "; positions " << hs << " of " << maxHs << ", " << vs
               << " of " << maxVs;
    }

    // Runs `sequences` random runs of up to `steps` steps on the grid, every tenth from a fresh
    // load and the others from where the one before ended.
    void RunSequences(int cellsField, std::uint32_t seed, int sequences, int steps) {
        Dice dice(seed);
        for (int s = 0; s < sequences; ++s) {
            if (s % 10 == 0) OpenGrid(cellsField);
            std::string path;
            for (int i = dice.Between(1, steps); i > 0; --i) path += Step(dice) + ", ";
            ASSERT_TRUE(ShowsWhatADrawingFromScratchShows()) << "sequence " << s << ": " << path;
            ASSERT_TRUE(BarsAgreeWithThePositions()) << "sequence " << s << ": " << path;
        }
    }

    static HandbookModel* handbook_;
    test::ReaderFixture reader_;
    FootnoteReader footnotes_;
};

HandbookModel* GridDrawingTest::handbook_ = nullptr;

// Enough runs to meet every kind of step in many orders; few steps each, so that the test stays
// short under the sanitizers too.
constexpr int kSequences = 1000;
constexpr int kSteps = 4;

TEST_F(GridDrawingTest, TheSampleGridDrawsTheSameWhateverThePath) {
    RunSequences(CellsField("T4_01_01"), 20061, kSequences, kSteps);
}

TEST_F(GridDrawingTest, AFiveHundredByHundredGridDrawsTheSameWhateverThePath) {
    RunSequences(CellsField("P_01"), 50100, kSequences, kSteps);
    // Taps on the links in its headers opened footnotes, and each was closed again.
    EXPECT_GT(footnotes_.read, 0);
}

// In a desktop-sized view: more lines and columns, a wider header column, the same drawing.
// Each check draws the whole large view afresh, five times the handheld's pixels, so fewer runs
// keep the test as short as the others.
TEST_F(GridDrawingTest, AGridInALargeViewDrawsTheSameWhateverThePath) {
    const QSize size(1024, 742);
    UseViewSize(size);
    OpenGrid(CellsField("P_01"));
    ASSERT_EQ(view().size(), size);
    ASSERT_GT(view().Geometry().HeaderWidth(), grid::kHeaderWidth);
    RunSequences(CellsField("P_01"), 1024742, kSequences / 5, kSteps);

    // A link in a cell, right of the widened row headers, opens its footnote.
    OpenGrid(CellsField("P_01"));
    const int read = footnotes_.read;
    const LinkSpan* link = nullptr;
    const GridRange rows = view().Geometry().ShownRows();
    const GridRange columns = view().Geometry().ShownColumns();
    for (int r = rows.first; r < rows.last && !link; ++r)
        for (int c = columns.first; c <= columns.last && !link; ++c)
            if (!view().Table().Cell(r, c).links.empty())
                link = &view().Table().Cell(r, c).links.front();
    ASSERT_TRUE(link);
    Click({(link->hot.left + link->hot.right) / 2,
           grid::kStripTop + (link->hot.top + link->hot.bottom) / 2});
    EXPECT_EQ(footnotes_.read, read + 1);
    EXPECT_TRUE(ShowsWhatADrawingFromScratchShows());
}

// A cell text far wider than its column starts left of the picture's edge; a page to the left
// moves it across that edge, and it must look as it does drawn afresh there.
TEST_F(GridDrawingTest, AClippedCellTextShiftedAcrossThePicturesEdgeDrawsTheSame) {
    OpenGrid(CellsField("P_01"));
    DragThumb(Bar(CrossReferenceView::kHorizontalBarId), 1.0);
    ClickBar(Bar(CrossReferenceView::kHorizontalBarId), false, true);
    EXPECT_TRUE(ShowsWhatADrawingFromScratchShows());
}

// The pan that once drew the newly exposed column a whole row and more too high.
TEST_F(GridDrawingTest, ADiagonalPanDrawsTheExposedColumnInItsRows) {
    OpenGrid(CellsField("T4_01_01"));
    Pan({150, 150}, {{120, 120}, {100, 96}});
    EXPECT_EQ(view().HorizontalPosition(), 50);
    EXPECT_EQ(view().VerticalPosition(), 54);
    EXPECT_TRUE(ShowsWhatADrawingFromScratchShows());
}

// Thirty lines down one by one, against Home then End: the same picture at every scale.
TEST_F(GridDrawingTest, LineStepsEndWhereAJumpEnds) {
    OpenGrid(CellsField("T4_01_01"));
    for (int i = 0; i < 30; ++i) Key(Qt::Key_Down);
    const int stepped = view().VerticalPosition();
    const QImage steps = view().grab().toImage();
    ASSERT_TRUE(ShowsWhatADrawingFromScratchShows());
    Key(Qt::Key_Home);
    Key(Qt::Key_End);
    ASSERT_EQ(view().VerticalPosition(), stepped);
    EXPECT_TRUE(view().grab().toImage() == steps);
}

// A thumb dragged to the far right over columns never measured: they narrow the grid, and the
// position comes back to the grid's new end, with the bar.
TEST_F(GridDrawingTest, AThumbJumpPastTheNewEndComesBackToIt) {
    OpenGrid(CellsField("P_01"));
    DragThumb(Bar(CrossReferenceView::kHorizontalBarId), 1.0);
    EXPECT_EQ(view().HorizontalPosition(), view().ContentWidth() - view().width() + 13);
    EXPECT_TRUE(BarsAgreeWithThePositions());
    EXPECT_TRUE(ShowsWhatADrawingFromScratchShows());
}

}  // namespace
}  // namespace vg
