/*
 * Drives the index and the key of a running reader through the keyboard, buttons and links. The
 * index takes its typing from the search box in the bottom bar, so its tests look at the bar, the
 * list and the view rectangle together. The key has its own find box and a label that follows the
 * selected row. Both lists have two rows, which makes the ends easy to reach, and a selected row
 * of -1 means that none is chosen.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "models/History.h"
#include "platform/ControlId.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/ReaderFixture.h"
#include "support/ReaderHandbook.h"
#include "views/bottombar/BottomBar.h"
#include "views/history/HistoryView.h"
#include "views/home/GroupsView.h"
#include "views/index/IndexView.h"
#include "views/key/KeyView.h"
#include "views/lists/FakeListView.h"

namespace vg {
namespace {

class IndexKeyViewsTest : public ::testing::Test {
  protected:
    void SetUp() override { reader_.Start(); }

    Navigator& nav() { return reader_.navigator(); }
    IndexView& index() { return *nav().Find<IndexView>(); }
    BottomBar& bar() { return *nav().Bar(); }
    QLineEdit& searchBox() { return *bar().SearchBox(); }
    QListWidget* IndexBox() {
        return FindControl<QListWidget>(&index().List(), FakeListView::kListBoxId);
    }
    // The newest entry is at the back of the list, so this is the title recorded by the latest
    // step.
    std::string NewestTitle() { return nav().History()->Model().Entries().back().title; }

    test::ReaderFixture reader_;
};

TEST_F(IndexKeyViewsTest, TheIndexShowsOverTheBarWithItsSearchBox) {
    // Read before the index opens, because the bar makes the rectangle smaller for as long as it
    // is shown.
    const int fullHeight = reader_.program().viewRect.height();
    nav().FollowLink("L090000");
    EXPECT_EQ(nav().CurrentViewCode(), kViewIndex);
    EXPECT_TRUE(index().isVisible());
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(bar().CurrentMode(), BottomBar::kModeSearch);
    EXPECT_TRUE(searchBox().isVisible());
    // The bar takes 21 pixels off the view rectangle and sits right below it.
    EXPECT_EQ(reader_.program().viewRect.height(), fullHeight - BottomBar::kHeight);
    EXPECT_EQ(bar().y(), fullHeight - BottomBar::kHeight);
    EXPECT_EQ(index().height(), fullHeight - IndexView::kBarRoom);
    EXPECT_EQ(NewestTitle(), "Index");
    EXPECT_EQ(IndexBox()->count(), 2);

    // Leaving the index hides the bar and gives its rows back; otherwise the next view would be
    // laid out too short.
    nav().FollowLink("L000000");
    EXPECT_FALSE(bar().isVisible());
    EXPECT_EQ(reader_.program().viewRect.height(), fullHeight);
}

TEST_F(IndexKeyViewsTest, ALetterOpensTheIndexAtThatLetter) {
    auto* letterS = FindControl<QAbstractButton>(nav().Find<GroupsView>(), 2018);
    ASSERT_NE(letterS, nullptr);
    letterS->click();
    EXPECT_EQ(nav().CurrentViewCode(), kViewIndex);
    EXPECT_EQ(searchBox().text(), "S");
    // The selection is checked in the list view's own record and in the widget below it, since the
    // two could drift apart.
    EXPECT_EQ(index().List().SelectedRow(), 1);
    EXPECT_TRUE(IndexBox()->item(1)->isSelected());
    EXPECT_EQ(NewestTitle(), "Index");
}

TEST_F(IndexKeyViewsTest, TypingAnywhereInTheIndexSearchesAndEnterChooses) {
    nav().FollowLink("L090000");
    // The keys go to the list box and must still arrive in the search box, so typing works
    // wherever the focus is.
    QTest::keyClicks(IndexBox(), "str");
    EXPECT_EQ(searchBox().text(), "str");
    EXPECT_EQ(index().List().SelectedRow(), 1);
    // Escape empties the box and also drops the selection, so the Down key that follows starts at
    // row 0.
    QTest::keyClick(IndexBox(), Qt::Key_Escape);
    EXPECT_EQ(searchBox().text(), "");
    EXPECT_EQ(index().List().SelectedRow(), -1);
    // Arrows only select; Enter chooses: the entry's target, recorded by its own title.
    QTest::keyClick(&searchBox(), Qt::Key_Down);
    EXPECT_EQ(index().List().SelectedRow(), 0);
    EXPECT_EQ(nav().CurrentViewCode(), kViewIndex);
    QTest::keyClick(&searchBox(), Qt::Key_Return);
    EXPECT_EQ(nav().CurrentViewCode(), kViewContentPage);
    EXPECT_EQ(NewestTitle(), "Antimicrobial Agents: Penicillins");
}

TEST_F(IndexKeyViewsTest, TheKeyShowsTheMeaningOfWhatIsTypedOrTapped) {
    nav().FollowLink("L0c0000");
    KeyView& key = *nav().Find<KeyView>();
    EXPECT_EQ(nav().CurrentViewCode(), kViewKey);
    EXPECT_EQ(NewestTitle(), "Key/Abbrevations");
    auto* find = FindControl<QLineEdit>(&key, KeyView::kFindBoxId);
    auto* meaning = FindControl<QLabel>(&key, KeyView::kMeaningBoxId);
    // "i" alone already finds the first row. With the "x" added, "ix" matches nothing, and the old
    // meaning has to disappear with the selection.
    QTest::keyClicks(find, "i");
    EXPECT_EQ(meaning->text(), "intravenous");
    QTest::keyClicks(find, "x");
    EXPECT_EQ(meaning->text(), "");

    // Shown again, the key searches the text its box kept.
    find->setText("I");
    // Going to another page and back shows the same key view again, with the text still in its
    // box.
    nav().FollowLink("L000000");
    nav().FollowLink("L0c0000");
    EXPECT_EQ(key.List()->SelectedRow(), 0);
    EXPECT_EQ(meaning->text(), "intravenous");
}

TEST_F(IndexKeyViewsTest, ArrowsInTheKeysFindBoxWalkTheListAndKeepTheTyping) {
    nav().FollowLink("L0c0000");
    KeyView& key = *nav().Find<KeyView>();
    auto* find = FindControl<QLineEdit>(&key, KeyView::kFindBoxId);
    auto* meaning = FindControl<QLabel>(&key, KeyView::kMeaningBoxId);
    find->setFocus();
    QTest::keyClicks(find, "i");
    // There are two rows, so a page key moves as far as a single arrow, and the repeated Down
    // checks that the selection stops at the end and does not wrap or vanish.
    const struct {
        Qt::Key key;
        int row;
        const char* meaning;
    } steps[] = {
        {Qt::Key_Down, 1, "by mouth"},
        {Qt::Key_Down, 1, "by mouth"},  // the last row stays chosen
        {Qt::Key_Up, 0, "intravenous"},
        {Qt::Key_PageDown, 1, "by mouth"},
        {Qt::Key_PageUp, 0, "intravenous"},
    };
    for (const auto& step : steps) {
        // The keys are sent to the find box and not to the list, so the box has to pass them on.
        QTest::keyClick(find, step.key);
        EXPECT_EQ(key.List()->SelectedRow(), step.row) << step.meaning;
        EXPECT_EQ(meaning->text(), step.meaning);
    }
    // The box keeps its text, its caret keys and the focus, so typing goes on from there.
    QTest::keyClick(find, Qt::Key_End);
    QTest::keyClicks(find, "v");
    // "iv" can only result if walking through the list left the "i" alone and End put the caret
    // behind it.
    EXPECT_EQ(find->text(), "iv");
    EXPECT_EQ(key.List()->SelectedRow(), 0);
}

}  // namespace
}  // namespace vg
