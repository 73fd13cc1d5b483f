#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "models/ListRowSource.h"
#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Program.h"
#include "support/ReaderFixture.h"
#include "views/checklist/FakeCheckListView.h"
#include "views/edit/EditView.h"
#include "views/lists/FakeListView.h"

namespace vg {
namespace {

class NumberedRows : public ListRowSource {
  public:
    // The count stays public and writable so that a test can shrink the list under a living page.
    explicit NumberedRows(int count) : count(count) {}
    int RowCount() const override { return count; }
    std::string ItemText(int row) const override { return "row " + std::to_string(row); }
    // Calls every row a match; these tests do not search.
    int CompareRow(int, std::string_view) const override { return 0; }
    int count;
};

class CheckListTest : public ::testing::Test {
  protected:
    CheckListTest() {
        reader_.Start();
        reader_.window().activateWindow();
        // Keyboard focus needs an active window, and activation arrives through the event loop,
        // hence the wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&reader_.window()));
    }

    // A page on which exactly 12 rows fit.
    FakeCheckListView& Make(int rows) {
        rows_ = std::make_unique<NumberedRows>(rows);
        page_ = std::make_unique<FakeCheckListView>(reader_.program(), &reader_.window(),
                                                    rows_.get(), true);
        const int rowHeight = page_->List()->RowHeight();
        reader_.program().viewRect = QRect(0, 0, 240, FakeCheckListView::kRowsTop + 12 * rowHeight);
        page_->Show(1);
        return *page_;
    }
    int VisibleBoxes() const {
        int shown = 0;
        for (int k = 0; k < page_->BoxCount(); ++k) shown += page_->Box(k)->isVisible();
        return shown;
    }
    QScrollBar* Bar() const {
        return FindControl<QScrollBar>(page_->List(), FakeListView::kScrollBarId);
    }

    // Members are destroyed in reverse order: the page goes first, then the rows it reads, then
    // the reader whose window is its parent.
    test::ReaderFixture reader_;
    std::unique_ptr<NumberedRows> rows_;
    std::unique_ptr<FakeCheckListView> page_;
};

TEST_F(CheckListTest, BoxesStandForTheRowsOfTheWindowAsItScrolls) {
    FakeCheckListView& page = Make(25);
    const int h = page.List()->RowHeight();
    EXPECT_EQ(VisibleBoxes(), 12);
    EXPECT_EQ(page.Box(3)->geometry(), QRect(2, 17 + 3 * h, 20, h));
    EXPECT_EQ(page.List()->geometry(), QRect(20, 17, 220, 12 * h));
    EXPECT_EQ(FindControl(&page, FakeCheckListView::kTitleId)->geometry(), QRect(-1, -1, 242, 18));

    QTest::mouseClick(page.Box(0), Qt::LeftButton);
    EXPECT_TRUE(page.IsChecked(0));
    // 25 rows less the 12 visible make 13 steps to the very end. Box 0 then stands for row 13 and
    // box 1 for row 14.
    for (int step = 0; step < 13; ++step)
        Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(page.List()->TopRow(), 13);
    EXPECT_FALSE(page.Box(0)->isChecked());
    QTest::mouseClick(page.Box(1), Qt::LeftButton);
    EXPECT_TRUE(page.IsChecked(14));
    Bar()->setSliderPosition(0);
    // Back at the top the same boxes stand for rows 0 and 1 again, and of these only row 0 was
    // marked.
    EXPECT_TRUE(page.Box(0)->isChecked());
    EXPECT_FALSE(page.Box(1)->isChecked());

    // Hiding and showing the page again clears every mark.
    page.Show(0);
    page.Show(1);
    EXPECT_FALSE(page.IsChecked(0));
    EXPECT_FALSE(page.IsChecked(14));
}

// The whole box answers a tap, not only its mark: here its far corner, through the window.
TEST_F(CheckListTest, ATapAnywhereInTheBoxTogglesItsRow) {
    FakeCheckListView& page = Make(3);
    QCheckBox* box = page.Box(1);
    const QPoint corner =
        box->mapTo(&reader_.window(), QPoint(box->width() - 1, box->height() - 1));
    QTest::mouseClick(reader_.window().windowHandle(), Qt::LeftButton, Qt::NoModifier, corner);
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(reader_.window().windowHandle(), Qt::LeftButton, Qt::NoModifier, corner);
    EXPECT_FALSE(box->isChecked());
}

// A taller view shows more rows than the boxes made at the start; each row that shows has its
// box beside it, and laying the page out again keeps the marks, the choice and the scroll.
TEST_F(CheckListTest, ATallPageHasABoxForEveryRowAndARefitKeepsTheMarks) {
    FakeCheckListView& page = Make(70);
    const int h = page.List()->RowHeight();
    QCheckBox* box = page.Box(5);
    QTest::mouseClick(reader_.window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      box->mapTo(&reader_.window(), box->rect().center()));
    page.List()->SelectRow(7);
    const int rows = 3 * FakeCheckListView::kBoxCount;
    reader_.program().viewRect = QRect(0, 0, 480, FakeCheckListView::kRowsTop + rows * h);
    page.Refit();
    EXPECT_EQ(VisibleBoxes(), rows);
    EXPECT_EQ(page.Box(rows - 1)->geometry(), QRect(2, 17 + (rows - 1) * h, 20, h));
    EXPECT_EQ(page.List()->geometry(), QRect(20, 17, 460, rows * h));
    EXPECT_TRUE(page.Box(5)->isChecked());
    EXPECT_EQ(page.List()->SelectedRow(), 7);

    Bar()->setSliderPosition(Bar()->maximum());
    EXPECT_EQ(page.List()->TopRow(), 70 - rows);
    QTest::mouseClick(page.Box(rows - 1), Qt::LeftButton);
    EXPECT_TRUE(page.IsChecked(69));
    reader_.program().viewRect = QRect(0, 0, 240, FakeCheckListView::kRowsTop + 12 * h);
    page.Refit();
    EXPECT_EQ(VisibleBoxes(), 12);
    EXPECT_TRUE(page.IsChecked(5));
    EXPECT_TRUE(page.IsChecked(69));
    EXPECT_EQ(page.List()->TopRow(), 70 - rows);
    EXPECT_EQ(page.List()->SelectedRow(), 7);
}

TEST_F(CheckListTest, RemovingARowMovesTheLaterMarksUpAndHidesSpareBoxes) {
    FakeCheckListView& page = Make(5);
    EXPECT_EQ(VisibleBoxes(), 5);
    QTest::mouseClick(page.Box(2), Qt::LeftButton);
    QTest::mouseClick(page.Box(4), Qt::LeftButton);
    // The source shrinks first, RemoveRow then shifts the marks, and Reload fits boxes and list to
    // the new count. The mark of row 4 moves to row 3.
    rows_->count = 4;
    page.RemoveRow(2);
    page.Reload();
    EXPECT_TRUE(page.IsChecked(3));
    EXPECT_FALSE(page.IsChecked(2));
    EXPECT_TRUE(page.Box(3)->isChecked());
    EXPECT_EQ(VisibleBoxes(), 4);
    EXPECT_EQ(page.List()->RowCount(), 4);
    page.RemoveRow(7);  // beyond the last: nothing
    EXPECT_EQ(page.RowCount(), 4);

    Make(3);
    EXPECT_EQ(VisibleBoxes(), 3);
}

TEST_F(CheckListTest, TheTitleIsCopiedWithoutOneFinalColon) {
    FakeCheckListView& page = Make(0);
    for (auto [title, copy] : {std::pair{"Bookmarks", "Bookmarks"}, std::pair{"Notes:", "Notes"},
                               std::pair{"A::", "A:"}, std::pair{"", ""}}) {
        page.SetTitle(title);
        EXPECT_EQ(page.CopyTitle(), copy);
    }
}

TEST_F(CheckListTest, TheEditFormFillsTheViewRectangle) {
    EditView form(reader_.program(), &reader_.window());
    reader_.program().viewRect = QRect(0, 0, 240, 230);
    form.Show(1);
    EXPECT_EQ(form.objectName(), "t_edit");
    // Leaves one pixel free at the right and bottom of the 240 by 230 area: 1 + 238 is 239 and 37
    // + 192 is 229.
    EXPECT_EQ(form.TextBox()->geometry(), QRect(1, 37, 238, 192));
    EXPECT_EQ(form.TitleBox()->geometry(), QRect(37, 18, 202, 18));
    EXPECT_EQ(FindControl(&form, EditView::kHeadingId)->geometry(), QRect(-1, -1, 242, 18));
    auto* label = form.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Title:");
    EXPECT_EQ(label->geometry(), QRect(0, 18, 35, 18));

    // An empty title takes the focus; a title leaves it where it was.
    form.TextBox()->setFocus();
    // The text box has the focus beforehand, so it is plain whether SetFields moved it.
    form.SetFields("Doses", "text");
    EXPECT_TRUE(form.TextBox()->hasFocus());
    form.SetFields("", "text");
    EXPECT_TRUE(form.TitleBox()->hasFocus());

    // Typing stops at the title box's edge.
    QTest::keyClicks(form.TitleBox(), QString(80, QLatin1Char('W')));
    const int typed = form.TitleLength();
    // The limit is a width and not a number of characters, so how many fit depends on the font;
    // the bounds are loose for that reason.
    EXPECT_GT(typed, 5);
    EXPECT_LT(typed, 80);
    EXPECT_LE(form.TitleBox()->fontMetrics().horizontalAdvance(form.TitleBox()->text()), 202);

    // Line breaks come back as the box holds them, and text in any script whole.
    form.SetFields("Dosis", "Zwei\r\nMal \xc3\xa4 \xe2\x82\xac");
    // The text box itself separates lines with a bare \n, so the \r\n has to be restored on the
    // way out.
    EXPECT_EQ(form.GetText(), "Zwei\r\nMal \xc3\xa4 \xe2\x82\xac");
    // 4 for "Zwei", 2 for the break and 7 for the rest; the same text is 16 bytes in UTF-8.
    EXPECT_EQ(form.TextLength(), 13);  // characters, each line break two
    EXPECT_EQ(form.GetTitle(), "Dosis");
}

}  // namespace
}  // namespace vg
