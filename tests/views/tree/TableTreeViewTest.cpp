#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "models/History.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/ReaderFixture.h"
#include "support/ReaderHandbook.h"
#include "text/LinkAddress.h"
#include "views/common/PopupView.h"
#include "views/history/HistoryView.h"
#include "views/tree/TableTreeView.h"

namespace vg {
namespace {

class TableTreeViewTest : public ::testing::Test {
  protected:
    void SetUp() override { reader_.Start(); }

    Navigator& nav() { return reader_.navigator(); }
    // Available as soon as the reader has started; no link has to be followed first.
    TableTreeView& view() { return *nav().Find<TableTreeView>(); }
    TreeControl& tree() { return view().Tree(); }
    // The list that the navigator records into, shared with the history view. Its last entry is
    // the latest step.
    History& history() { return nav().History()->Model(); }
    QStringList TopTexts() {
        QStringList texts;
        for (int i = 0; i < tree().topLevelItemCount(); ++i)
            texts << tree().topLevelItem(i)->text(0);
        return texts;
    }
    // A quick tap on an item's label, as the stylus gives it.
    void Tap(QTreeWidgetItem* item) {
        // The offset is meant to land on the label, away from the item's left edge. The item must
        // be in view with its parents expanded, since Qt gives no valid rectangle for a hidden
        // one. The position is worked out at each tap, because opening a branch shifts the items
        // below it.
        const QPoint at = tree().visualItemRect(item).topLeft() + QPoint(25, 5);
        QTest::mousePress(tree().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree().viewport(), Qt::LeftButton, {}, at);
    }

    test::ReaderFixture reader_;
};

TEST_F(TableTreeViewTest, APageOpensAsATreeWithEveryBranchClosed) {
    nav().FollowLink("L030000");
    EXPECT_EQ(nav().CurrentViewCode(), kViewTableTree);
    EXPECT_TRUE(view().isVisible());
    EXPECT_EQ(view().GetTitle(), "Antimicrobial Agents");
    EXPECT_EQ(history().Entries().back().title, "Antimicrobial Agents");
    EXPECT_EQ(TopTexts(), QStringList({"Penicillins", "Cephalosporins:", "Elsewhere", "Overview"}));
    // Items with a labelled child carry a placeholder with that label until opened.
    ASSERT_EQ(tree().topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree().topLevelItem(0)->child(0)->text(0), "Penicillin G");
    // The marker field tells a placeholder from a real child with the same text.
    EXPECT_EQ(TreeControl::ItemValue(tree().topLevelItem(0)->child(0)).tableField,
              TreeControl::kPlaceholderField);
    EXPECT_EQ(tree().topLevelItem(3)->childCount(), 0);
    // Opening a page chooses nothing by itself.
    EXPECT_EQ(tree().SelectedItem(), nullptr);
}

TEST_F(TableTreeViewTest, ChoosingABranchOpensItAloneAndRecordsIt) {
    nav().FollowLink("L030000");
    QTreeWidgetItem* penicillins = tree().topLevelItem(0);
    Tap(penicillins);
    EXPECT_TRUE(penicillins->isExpanded());
    // The single placeholder has given way to the two real children.
    ASSERT_EQ(penicillins->childCount(), 2);
    EXPECT_EQ(penicillins->child(1)->text(0), "Amoxicillin");
    // A branch is recorded under the first word of the page title and its own text, together with
    // the table field it came from.
    EXPECT_EQ(history().Entries().back().title, "Antimicrobial: Penicillins");
    EXPECT_EQ(history().Entries().back().tableField, test::kGroupsField);

    QTreeWidgetItem* cephalosporins = tree().topLevelItem(1);
    Tap(cephalosporins);
    // Only one branch stays open: choosing the second closes the first.
    EXPECT_FALSE(penicillins->isExpanded());
    EXPECT_TRUE(cephalosporins->isExpanded());
    EXPECT_EQ(history().Entries().back().title, "Antimicrobial: Cephalosporins:");
    // Opened once, its children stay: closing and reopening inserts nothing.
    tree().collapseItem(penicillins);
    tree().expandItem(penicillins);
    EXPECT_EQ(penicillins->childCount(), 2);
}

TEST_F(TableTreeViewTest, ChoosingALeafShowsItsEntryOrFollowsItsLink) {
    nav().FollowLink("L030000");
    Tap(tree().topLevelItem(0));
    Tap(tree().topLevelItem(0)->child(0));
    EXPECT_EQ(nav().CurrentViewCode(), kViewContentPage);
    // A leaf with an entry of its own is recorded under the full page title and the name of its
    // branch.
    EXPECT_EQ(history().Entries().back().title, "Antimicrobial Agents: Penicillins");

    // The tree is rebuilt when the page is shown again, so the items are fetched anew and the
    // branch is opened again before its child is tapped.
    nav().FollowLink("L030000");
    Tap(tree().topLevelItem(2));
    Tap(tree().topLevelItem(2)->child(0));
    // This leaf holds a link, so choosing it leads to the linked page, which is recorded under its
    // own title.
    EXPECT_EQ(nav().CurrentViewCode(), kViewPlainText);
    EXPECT_EQ(history().Entries().back().title, "Credits");
}

TEST_F(TableTreeViewTest, ARecordOpensTheTreeAtItsItemAndRecordsOneEntry) {
    nav().FollowLink("L030000");
    // The link selects an item and opens its branch as well; the count taken here shows that both
    // together add only one entry.
    const int entries = history().EntryCount();
    nav().FollowLink("L030002");
    EXPECT_EQ(nav().CurrentViewCode(), kViewTableTree);
    ASSERT_NE(tree().SelectedItem(), nullptr);
    EXPECT_EQ(tree().SelectedItem()->text(0), "Cephalosporins:");
    EXPECT_TRUE(tree().SelectedItem()->isExpanded());
    EXPECT_EQ(history().EntryCount(), entries + 1);
    EXPECT_EQ(history().Entries().back().title, "Antimicrobial: Cephalosporins:");
    // Shown again without a record, the tree comes up rebuilt with nothing chosen.
    nav().FollowLink("L030000");
    EXPECT_EQ(tree().SelectedItem(), nullptr);
    EXPECT_FALSE(tree().topLevelItem(1)->isExpanded());
}

TEST_F(TableTreeViewTest, TheLastLevelOfAPageFillsNothing) {
    // The tree is made as its first page opens.
    nav().FollowLink(MakeLinkAddress(test::kGroupsField, 0));
    EXPECT_FALSE(view().Fill(test::kAgentsField, 1));
    EXPECT_TRUE(view().Fill(test::kGroupsField, 0));
}

// A link to the last level, which is no tree of its own, opens the page at its top.
TEST_F(TableTreeViewTest, ALinkToTheLastLevelOpensThePageAtItsTop) {
    nav().FollowLink("L020000");
    nav().FollowLink(MakeLinkAddress(test::kAgentsField, 0));
    EXPECT_EQ(nav().CurrentViewCode(), kViewTableTree);
    EXPECT_EQ(view().GetTitle(), "Antimicrobial Agents");
    EXPECT_EQ(TopTexts(), QStringList({"Penicillins", "Cephalosporins:", "Elsewhere", "Overview"}));
    EXPECT_EQ(history().Entries().back().title, "Antimicrobial Agents");
}

// The panel opening and closing lays the tree out again and keeps what was chosen in it.
TEST_F(TableTreeViewTest, TheInputPanelOpeningAndClosingKeepsTheChosenItem) {
    reader_.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader_.window()));
    QWindow& window = *reader_.window().windowHandle();
    nav().FollowLink("L030000");
    QTreeWidgetItem* penicillins = tree().topLevelItem(0);
    const QPoint at = tree().visualItemRect(penicillins).topLeft() + QPoint(25, 5);
    QTest::mouseClick(&window, Qt::LeftButton, {}, tree().viewport()->mapTo(&reader_.window(), at));
    ASSERT_EQ(tree().SelectedItem(), penicillins);
    for (bool open : {true, false}) {
        QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(nav().SipState(), open);
        EXPECT_EQ(tree().SelectedItem(), penicillins);
        EXPECT_TRUE(penicillins->isExpanded());
        EXPECT_EQ(view().geometry(), reader_.program().viewRect);
    }
}

TEST_F(TableTreeViewTest, AHeldItemShowsItsTextAndTheNextTapOnlyClosesIt) {
    nav().FollowLink("L030000");
    QTreeWidgetItem* item = tree().topLevelItem(1);
    const QPoint at = tree().visualItemRect(item).topLeft() + QPoint(25, 5);
    QTest::mousePress(tree().viewport(), Qt::LeftButton, {}, at);
    // Longer than the threshold, with the event loop running so that the hold can be noticed
    // before the release.
    QTest::qWait(TreeControl::kLongPressMs + 100);
    EXPECT_TRUE(tree().Popup().IsVisible());
    EXPECT_EQ(tree().Popup().Text(), "Cephalosporins:");
    // One line, drawn whole in the box made for it.
    EXPECT_EQ(tree().Popup().ShownLines(), std::vector<std::u16string>{u"Cephalosporins:"});
    QTest::mouseRelease(tree().viewport(), Qt::LeftButton, {}, at);
    // The popup outlasts the release, and the hold chooses nothing.
    EXPECT_TRUE(tree().Popup().IsVisible());
    EXPECT_EQ(tree().SelectedItem(), nullptr);

    const QPoint elsewhere =
        tree().visualItemRect(tree().topLevelItem(3)).topLeft() + QPoint(25, 5);
    QTest::mousePress(tree().viewport(), Qt::LeftButton, {}, elsewhere);
    QTest::mouseRelease(tree().viewport(), Qt::LeftButton, {}, elsewhere);
    // The tap lands on another item, yet it is used up by closing the popup, so that item isn't
    // chosen either.
    EXPECT_FALSE(tree().Popup().IsVisible());
    EXPECT_EQ(tree().SelectedItem(), nullptr);
}

TEST_F(TableTreeViewTest, ArrowsMoveTheFocusAndEnterChooses) {
    nav().FollowLink("L030000");
    tree().setFocus();
    // NoUpdate makes the first item current without selecting it, so Down has a place to start
    // from and the selection stays empty.
    tree().setCurrentItem(tree().topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    QTest::keyClick(&tree(), Qt::Key_Down);
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(1));
    // The arrow keys move the current item only; it becomes the selected one when Return is
    // pressed.
    EXPECT_EQ(tree().SelectedItem(), nullptr);
    QTest::keyClick(&tree(), Qt::Key_Right);
    EXPECT_TRUE(tree().topLevelItem(1)->isExpanded());
    EXPECT_EQ(tree().topLevelItem(1)->child(0)->text(0), "Cefazolin");
    QTest::keyClick(&tree(), Qt::Key_Left);
    // Left closes the branch but keeps its item current, so Return below chooses this same item.
    EXPECT_FALSE(tree().topLevelItem(1)->isExpanded());
    QTest::keyClick(&tree(), Qt::Key_Return);
    EXPECT_EQ(tree().SelectedItem(), tree().topLevelItem(1));
    EXPECT_EQ(history().Entries().back().title, "Antimicrobial: Cephalosporins:");
}

}  // namespace
}  // namespace vg
