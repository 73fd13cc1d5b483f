#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <vector>

#include "database/TableReader.h"
#include "models/ListRowSource.h"
#include "platform/ControlId.h"
#include "views/common/PopupView.h"
#include "views/lists/FakeListView.h"

namespace vg {
namespace {

// Rows "row 0", "row 1", ...; logs every ItemText call.
class CountedRows : public ListRowSource {
  public:
    explicit CountedRows(int count) : count_(count) {}
    int RowCount() const override { return count_; }
    // The row is logged before its text is built, so a comparison, which goes through here, lands
    // in the log too. Numbers are padded to four digits: row 7 reads "row 0007", and text order
    // equals row order up to 9999, as a search by text needs.
    std::string ItemText(int row) const override {
        asked.push_back(row);
        char text[16];
        std::snprintf(text, sizeof text, "row %04d", row);
        return text;
    }
    // Cuts the row's text to the key's length, which turns the comparison into a prefix match. An
    // empty key leaves an empty text on both sides.
    int CompareRow(int row, std::string_view key) const override {
        return CompareTextIgnoringCase(ItemText(row).substr(0, key.size()), key);
    }
    // Mutable because ItemText is const. Tests clear it before the step they measure, so that
    // earlier loads don't count.
    mutable std::vector<int> asked;

  private:
    int count_;
};

// Both ends are included: Range(0, 11) has 12 rows. It is empty when last is below first.
std::vector<int> Range(int first, int last) {
    std::vector<int> rows;
    for (int row = first; row <= last; ++row) rows.push_back(row);
    return rows;
}

class FakeListTest : public ::testing::Test {
  protected:
    // A list of `count` rows of which exactly 12 fit.
    FakeListView& Make(int count) {
        rows_ = std::make_unique<CountedRows>(count);
        list_ = new FakeListView(&owner_, 0, rows_.get(), true, owner_.font());
        owner_.resize(240, 300);
        list_->SetBounds(0, 0, 200, 12 * list_->RowHeight());
        owner_.show();
        list_->Show(1);
        return *list_;
    }
    QListWidget* Box() const { return FindControl<QListWidget>(list_, FakeListView::kListBoxId); }
    QScrollBar* Bar() const { return FindControl<QScrollBar>(list_, FakeListView::kScrollBarId); }
    std::vector<int> Loaded() const {
        std::vector<int> rows;
        for (int i = 0; i < Box()->count(); ++i)
            rows.push_back(Box()->item(i)->data(Qt::UserRole).toInt());
        return rows;
    }
    QPoint EntryCentre(int entry) const {
        return Box()->visualItemRect(Box()->item(entry)).center();
    }

    QWidget owner_;
    std::unique_ptr<CountedRows> rows_;
    FakeListView* list_ = nullptr;
};

TEST_F(FakeListTest, FetchesOnlyTheRowsEnteringTheWindow) {
    FakeListView& list = Make(1000);
    EXPECT_EQ(list.RowsThatFit(), 12);
    // An exact match: each visible row is asked for once, in order, and no row beyond the window.
    EXPECT_EQ(rows_->asked, Range(0, 11));
    rows_->asked.clear();
    Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The window moves from 0-11 to 1-12. Rows 1 to 11 are already loaded, so only row 12 may be
    // asked for.
    EXPECT_EQ(rows_->asked, std::vector<int>{12});
    EXPECT_EQ(Loaded(), Range(1, 12));
    EXPECT_EQ(Box()->item(0)->text(), "row 0001");
}

TEST_F(FakeListTest, ScrollRequestsAreClampedToTheLastWindow) {
    FakeListView& list = Make(1000);
    QSignalSpy scrolled(&list, &FakeListView::rowsScrolled);
    struct Case {
        int from;
        QAbstractSlider::SliderAction action;
        int to;
    };
    // The last possible top row is 1000 - 12 = 988. A page down from 985 would pass it and stops
    // there; a page up from 5 stops at 0.
    const Case cases[] = {
        {985, QAbstractSlider::SliderPageStepAdd, 988},
        {988, QAbstractSlider::SliderSingleStepAdd, 988},
        {5, QAbstractSlider::SliderPageStepSub, 0},
        {500, QAbstractSlider::SliderSingleStepSub, 499},
    };
    for (const Case& c : cases) {
        // Three selections put `from` at the top of the window. For 500, coming from top row 0,
        // the first scrolls to 489, the second needs row 511 and scrolls to 500, and the third
        // finds its row in view and moves nothing.
        list.SelectRow(c.from);
        list.SelectRow(c.from + 11);
        list.SelectRow(c.from);
        ASSERT_EQ(list.TopRow(), c.from);
        // Drops the signals caused by the positioning above.
        scrolled.clear();
        Bar()->triggerAction(c.action);
        EXPECT_EQ(list.TopRow(), c.to) << c.from;
        // One signal is expected even when the window can't move, as from 988 to 988.
        ASSERT_EQ(scrolled.count(), 1);
        EXPECT_EQ(scrolled[0][0].toInt(), c.to);
        EXPECT_EQ(scrolled[0][1].toInt(), c.from);
    }
    // The thumb dragged to the end.
    list.SelectRow(0);
    Bar()->setSliderPosition(Bar()->maximum());
    EXPECT_EQ(list.TopRow(), 988);
    EXPECT_EQ(Loaded(), Range(988, 999));
}

TEST_F(FakeListTest, SelectRowScrollsTheRowIntoTheWindow) {
    FakeListView& list = Make(1000);
    list.SelectRow(500);
    // Row 500 lies below the window, so it comes in as the last entry: 500 - 11 = 489.
    EXPECT_EQ(list.TopRow(), 489);
    EXPECT_EQ(Box()->currentRow(), 11);
    EXPECT_TRUE(Box()->item(11)->isSelected());
    // -1 clears the selection and leaves the window where it is.
    list.SelectRow(-1);
    EXPECT_EQ(list.TopRow(), 489);
    EXPECT_TRUE(Box()->selectedItems().isEmpty());
    list.SelectRow(1000);  // beyond the list
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_TRUE(Box()->selectedItems().isEmpty());
}

TEST_F(FakeListTest, ShortListsLoadWholeAndDoNotScroll) {
    FakeListView& list = Make(5);
    EXPECT_EQ(Loaded(), Range(0, 4));
    EXPECT_EQ(Bar()->maximum(), 0);
    Bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(list.TopRow(), 0);
    // Builds a second list, which Box() now refers to; `list` still means the first one.
    Make(0);
    EXPECT_EQ(Box()->count(), 0);
}

TEST_F(FakeListTest, AWindowEndingOnTheLastRowStaysThereWhenShownAgain) {
    FakeListView& list = Make(1000);
    Bar()->setSliderPosition(Bar()->maximum());
    // 988 + 12 is exactly 1000, the limit case: showing the list again must not move the window
    // back.
    list.Show(1);
    EXPECT_EQ(list.TopRow(), 988);
    EXPECT_EQ(Loaded(), Range(988, 999));
}

TEST_F(FakeListTest, ATapChoosesOnReleaseAndTheRowStaysSelected) {
    FakeListView& list = Make(1000);
    QSignalSpy chosen(&list, &FakeListView::rowActivated);
    QTest::mousePress(Box()->viewport(), Qt::LeftButton, {}, EntryCentre(7));
    EXPECT_EQ(chosen.count(), 0);
    QTest::mouseRelease(Box()->viewport(), Qt::LeftButton, {}, EntryCentre(7));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 7);
    // A refill keeps the highlight on the tapped row.
    Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The window now starts at row 1, so row 7 is entry 6 of the box.
    EXPECT_EQ(Box()->currentRow(), 6);
    EXPECT_TRUE(Box()->item(6)->isSelected());
}

TEST_F(FakeListTest, HoldingARowShowsItsWholeTextAndTheNextTapOnlyClosesIt) {
    FakeListView& list = Make(1000);
    QSignalSpy chosen(&list, &FakeListView::rowActivated);
    QTest::mousePress(Box()->viewport(), Qt::LeftButton, {}, EntryCentre(7));
    // qWait keeps the event loop running, which a timer needs to fire; the extra 100 ms is a
    // margin over the threshold.
    QTest::qWait(FakeListView::kLongPressMs + 100);
    QTest::mouseRelease(Box()->viewport(), Qt::LeftButton, {}, EntryCentre(7));
    ASSERT_NE(list.Popup(), nullptr);
    EXPECT_TRUE(list.Popup()->IsVisible());
    EXPECT_EQ(list.Popup()->Text(), "row 0007");
    EXPECT_EQ(chosen.count(), 0);
    QTest::mouseClick(Box()->viewport(), Qt::LeftButton, {}, EntryCentre(2));
    EXPECT_FALSE(list.Popup()->IsVisible());
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(FakeListTest, KeysMoveTheSelectionAcrossTheWholeList) {
    FakeListView& list = Make(1000);
    QSignalSpy chosen(&list, &FakeListView::rowActivated);
    struct Case {
        Qt::Key key;
        int row;
    };
    // The keys build on each other, starting with nothing selected. A page is 12 rows: 1 + 12 = 13
    // and 998 - 12 = 986. Up on row 0 stays there.
    const Case cases[] = {{Qt::Key_Down, 0},  {Qt::Key_Down, 1}, {Qt::Key_PageDown, 13},
                          {Qt::Key_End, 999}, {Qt::Key_Up, 998}, {Qt::Key_PageUp, 986},
                          {Qt::Key_Home, 0},  {Qt::Key_Up, 0}};
    for (const Case& c : cases) {
        QTest::keyClick(Box(), c.key);
        EXPECT_EQ(list.SelectedRow(), c.row);
        EXPECT_GE(c.row, list.TopRow());
        EXPECT_LT(c.row, list.TopRow() + 12);
        // Takes the signal out again, so the spy is empty at the end only if each key sent exactly
        // one, including the last Up, which doesn't move.
        EXPECT_EQ(chosen.takeLast()[0].toInt(), c.row);
    }
    // From here on Down only moves the selection, from row 0 to 1, and Return announces it.
    list.SetActivateOnKeyMove(false);
    QTest::keyClick(Box(), Qt::Key_Down);
    EXPECT_EQ(chosen.count(), 0);
    QTest::keyClick(Box(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 1);
}

TEST_F(FakeListTest, TheWheelScrollsThreeRowsANotch) {
    FakeListView& list = Make(1000);
    const QPoint at = EntryCentre(3);
    // Qt counts 120 units to a wheel notch, so -120 is one notch down and moves three rows. The
    // 240 below is two notches, six rows up from row 3, and stops at 0.
    QWheelEvent down(at, Box()->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Box()->viewport(), &down);
    EXPECT_EQ(list.TopRow(), 3);
    QWheelEvent up(at, Box()->viewport()->mapToGlobal(at), {}, {0, 240}, Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Box()->viewport(), &up);
    EXPECT_EQ(list.TopRow(), 0);
}

TEST_F(FakeListTest, FindPrefixAndReload) {
    FakeListView& list = Make(1000);
    list.FindPrefix("ROW 0007");
    EXPECT_EQ(list.SelectedRow(), 7);
    // An empty prefix clears the selection.
    list.FindPrefix("");
    EXPECT_EQ(list.SelectedRow(), -1);
    list.SelectRow(300);
    rows_->asked.clear();
    list.Reload();
    // Reload keeps the window, with 300 - 11 = 289 on top, but drops the selection.
    EXPECT_EQ(list.TopRow(), 289);
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(Loaded(), Range(289, 300));
}

}  // namespace
}  // namespace vg
