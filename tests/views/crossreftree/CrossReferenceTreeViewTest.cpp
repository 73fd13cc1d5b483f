/*
 * Runs a reader on a handbook made for the cross-reference tree and checks the rows shown, which
 * branch is open and what lands in the history. Links bring the tree up through the navigator, and
 * taps on top-level rows make the choices. Each test compares the history before and after such a
 * step, because a step may show something without recording it. The accessors look the view up
 * anew through the navigator, so they depend on the reader started in SetUp.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "models/History.h"
#include "reader/Navigator.h"
#include "support/CrossReferenceHandbook.h"
#include "support/ReaderFixture.h"
#include "views/crossreftree/CrossReferenceTreeView.h"
#include "views/history/HistoryView.h"

namespace vg {
namespace {

class CrossReferenceTreeViewTest : public ::testing::Test {
  protected:
    void SetUp() override { reader_.Start(); }

    Navigator& nav() { return reader_.navigator(); }
    CrossReferenceTreeView& view() { return *nav().Find<CrossReferenceTreeView>(); }
    TreeControl& tree() { return view().Tree(); }
    History& history() { return nav().History()->Model(); }
    // A null parent stands for the top level of the tree; otherwise the direct children of the
    // parent are read. Deeper levels are not visited, so a result lists one level in display
    // order.
    QStringList Texts(QTreeWidgetItem* parent) {
        QStringList texts;
        const int count = parent ? parent->childCount() : tree().topLevelItemCount();
        for (int i = 0; i < count; ++i)
            texts << (parent ? parent->child(i) : tree().topLevelItem(i))->text(0);
        return texts;
    }
    // Without the recursive flag, findItems looks at top-level rows alone, so "Misc" under
    // "Others" would not be found. No match gives null, and the callers use the result unchecked,
    // so the text must be that of a top-level row.
    QTreeWidgetItem* Top(const QString& text) {
        return tree().findItems(text, Qt::MatchExactly).value(0);
    }
    // The row's rectangle is in viewport coordinates, which is why the mouse events go to the
    // viewport and not to the tree. Press and release share one point, so the gesture is a tap and
    // not a drag.
    void Tap(QTreeWidgetItem* item) {
        const QPoint at = tree().visualItemRect(item).topLeft() + QPoint(25, 5);
        QTest::mousePress(tree().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree().viewport(), Qt::LeftButton, {}, at);
    }

    test::ReaderFixture reader_{test::CrossReferenceHandbook()};
};

TEST_F(CrossReferenceTreeViewTest, APageWithoutAGroupShowsTheWholeTreeAndRecordsThePage) {
    const int entries = history().EntryCount();
    nav().FollowLink("L060000");  // the cells table
    EXPECT_EQ(nav().CurrentViewCode(), kViewCrossReferenceTree);
    EXPECT_TRUE(view().isVisible());
    EXPECT_EQ(view().GetTitle(), "Spectra: Test agents");
    EXPECT_EQ(Texts(nullptr), QStringList({"Compare All", "Beta-lactams", "Others", "Gram-positive",
                                           "Gram-negative", "Anaerobes"}));
    EXPECT_EQ(Texts(Top("Beta-lactams")), QStringList({"Penicillins"}));
    EXPECT_EQ(Texts(Top("Others")), QStringList({"Misc"}));
    EXPECT_EQ(tree().SelectedItem(), nullptr);
    // The tree records the page itself, once, by its first table.
    ASSERT_EQ(history().EntryCount(), entries + 1);
    const HistoryEntry& entry = history().Entries().back();
    EXPECT_EQ(entry.title, "Spectra: Test agents");
    EXPECT_EQ(entry.tableField, 1);
    EXPECT_EQ(entry.records, (std::vector<std::uint16_t>{0}));
}

TEST_F(CrossReferenceTreeViewTest, AGroupAskedForIsOpenedWithoutARecordOfItsOwn) {
    nav().FollowLink("L060000");
    // Counted after the first link, which adds the page's own entry, so that the comparison below
    // measures the second link alone.
    const int entries = history().EntryCount();
    nav().FollowLink("L020004");  // "Misc" under "Others"
    EXPECT_EQ(nav().CurrentViewCode(), kViewCrossReferenceTree);
    EXPECT_TRUE(Top("Others")->isExpanded());
    EXPECT_FALSE(Top("Beta-lactams")->isExpanded());
    EXPECT_EQ(tree().SelectedItem(), nullptr);
    EXPECT_EQ(history().EntryCount(), entries);
    // The next choice is recorded.
    Tap(Top("Beta-lactams"));
    EXPECT_EQ(history().EntryCount(), entries + 1);
}

TEST_F(CrossReferenceTreeViewTest, ChoicesAskForTheirGridAndRecordIt) {
    struct Case {
        const char* item;
        const char* title;
        int tableField;
        std::vector<std::uint16_t> records;
        bool staysOnTree;
    };
    // "Beta-lactams" keeps the tree on screen and records a single number; the other three choices
    // leave the tree and record two.
    const Case cases[] = {
        {"Beta-lactams", "Spectra: Beta-lactams", 1, {1}, true},
        {"Gram-negative", "Spectra: Gram-negative", 6, {2, 2}, false},
        {"Compare All", "Spectra: Compare All", 6, {0, 0}, false},
        {"Others", "Spectra: Others", 6, {3, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Three of the cases leave the tree, so the link is followed again before each tap.
        nav().FollowLink("L010000");
        Tap(Top(c.item));
        const HistoryEntry& entry = history().Entries().back();
        EXPECT_EQ(entry.title, c.title);
        EXPECT_EQ(entry.tableField, c.tableField);
        EXPECT_EQ(entry.records, c.records);
        EXPECT_EQ(nav().CurrentViewCode() == kViewCrossReferenceTree, c.staysOnTree);
    }
}

}  // namespace
}  // namespace vg
