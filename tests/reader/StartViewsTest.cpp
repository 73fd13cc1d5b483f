#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>

#include "pages/PlainTextPage.h"
#include "platform/MenuBar.h"
#include "platform/TabOrder.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "resources/MenuDefinition.h"
#include "support/ReaderFixture.h"
#include "support/ReaderHandbook.h"
#include "text/LinkAddress.h"
#include "views/bookmarks/BookmarksPage.h"
#include "views/bottombar/BottomBar.h"
#include "views/checklist/FakeCheckListView.h"
#include "views/history/HistoryView.h"
#include "views/home/GroupsView.h"
#include "views/html/HtmlView.h"
#include "views/index/IndexView.h"
#include "views/intro/IntroScreen.h"
#include "views/key/KeyView.h"
#include "views/notes/NotesPage.h"
#include "views/tree/TableTreeView.h"

namespace vg {
namespace {

TEST(IntroScreen, HomePageFollowsAfterHalfASecond) {
    test::ReaderFixture reader;
    QElapsedTimer clock;
    // Started before Create, so the time measured covers the timer's whole period and cannot come
    // out shorter than it.
    clock.start();
    ASSERT_TRUE(reader.Create());
    Navigator& nav = reader.navigator();
    EXPECT_EQ(nav.CurrentViewCode(), kViewIntro);
    EXPECT_TRUE(nav.Find<IntroScreen>()->isVisible());
    EXPECT_TRUE(nav.Find<IntroScreen>()->TimerActive());
    // The home page's view does not exist yet; it is made when the intro ends.
    EXPECT_EQ(nav.Find<GroupsView>(), nullptr);
    // The wait runs the event loop, without which the timer could not fire. Five seconds is only
    // the upper limit, as the wait ends once the view changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav.CurrentViewCode() == kViewGroups; }, 5000));
    EXPECT_GE(clock.elapsed(), IntroScreen::kTimerPeriodMs);
    EXPECT_FALSE(nav.Find<IntroScreen>()->isVisible());
    EXPECT_FALSE(nav.Find<IntroScreen>()->TimerActive());
    EXPECT_NE(reader.window().Menu(), nullptr);
}

TEST(IntroScreen, ATickWhileTheViewsAreCreatedDoesNothing) {
    test::ReaderFixture reader;
    ASSERT_TRUE(reader.Create());
    // Set by hand to imitate a tick that arrives while the views are being made, which must not
    // begin the work a second time.
    reader.program().startupStage = kStageCreatingViews;
    // Waits 200 ms longer than the period, so that at least one tick is due before the checks.
    QTest::qWait(IntroScreen::kTimerPeriodMs + 200);
    EXPECT_EQ(reader.navigator().Find<GroupsView>(), nullptr);
    EXPECT_EQ(reader.navigator().CurrentViewCode(), kViewIntro);
}

// The views are made as they are first wanted, in whatever order a person opens them; Tab
// still goes round them in the order of the view table, and they lie under the menu bar, as
// when every view was made at start.
TEST(LateViews, KeepTheTabOrderAndStackingOfTheViewTable) {
    test::ReaderFixture reader;
    reader.Start();
    Navigator& nav = reader.navigator();
    for (int command : {kCmdKey, kCmdViewNotes, kCmdViewBookmarks, kCmdIndex})
        reader.window().OnCommand(command);
    nav.FollowLink(MakeLinkAddress(test::kGroupsField, 0));  // a tree of entries
    nav.FollowLink("L020000");                               // a page in the HTML view
    const std::vector<QWidget*> tableOrder = {nav.Bar(),
                                              nav.Html(),
                                              nav.History(),
                                              nav.Find<GroupsView>(),
                                              nav.Find<TableTreeView>(),
                                              nav.Find<IndexView>(),
                                              &nav.Find<BookmarksPage>()->Page(),
                                              &nav.Find<NotesPage>()->Page(),
                                              nav.Find<KeyView>()};
    for (std::size_t k = 0; k < tableOrder.size(); ++k) ASSERT_NE(tableOrder[k], nullptr) << k;
    std::vector<int> owners;
    for (QWidget* stop : TabStops(reader.window()))
        for (std::size_t k = 0; k < tableOrder.size(); ++k)
            if (tableOrder[k] == stop || tableOrder[k]->isAncestorOf(stop))
                owners.push_back(int(k));
    // Tab goes round: read the order from the bar's first control on.
    std::rotate(owners.begin(), std::ranges::find(owners, 0), owners.end());
    EXPECT_TRUE(std::ranges::is_sorted(owners)) << ::testing::PrintToString(owners);
    EXPECT_EQ(owners.back(), static_cast<int>(tableOrder.size()) - 1);
    // And every one lies under the menu bar, which was made after them (the bottom bar's lower
    // edge is the menu bar's upper one).
    const QObjectList stacking = reader.window().children();
    const qsizetype menu = stacking.indexOf(static_cast<QObject*>(reader.window().Menu()));
    for (QWidget* window : tableOrder) {
        QWidget* top = window;
        while (top->parentWidget() != &reader.window()) top = top->parentWidget();
        EXPECT_LT(stacking.indexOf(static_cast<QObject*>(top)), menu)
            << top->objectName().toStdString();
    }
}

class GroupsViewTest : public ::testing::Test {
  protected:
    void SetUp() override { reader_.Start(); }
    GroupsView& groups() { return *reader_.navigator().Find<GroupsView>(); }
    int Entries() { return reader_.navigator().History()->Model().EntryCount(); }

    test::ReaderFixture reader_;
};

TEST_F(GroupsViewTest, BannerTapsOpenTheCredits) {
    // The point (12, 10) misses by one pixel, since (13, 10) is a hit further down. The misses
    // come first because a hit leaves the home page.
    for (QPoint miss : {QPoint(12, 10), QPoint(13, 109), QPoint(175, 50), QPoint(60, 130)}) {
        QTest::mouseClick(&groups(), Qt::LeftButton, {}, miss);
        EXPECT_EQ(reader_.navigator().CurrentViewCode(), kViewGroups)
            << miss.x() << "," << miss.y();
    }
    QTest::mouseClick(&groups(), Qt::LeftButton, {}, QPoint(13, 10));
    EXPECT_EQ(reader_.navigator().CurrentViewCode(), kViewPlainText);
    EXPECT_EQ(reader_.navigator().Find<PlainTextPage>()->Title(), "Credits");
}

TEST_F(GroupsViewTest, HasTwentySevenButtonsAtTheirPlaces) {
    struct Case {
        int id;
        QRect place;
    };
    // Samples from each row stand for the rest. Buttons are 24 pixels apart, so 2008 lies at 10 +
    // 8 * 24 = 202 and 2025 at 21 + 7 * 24 = 189. Rows are 31 pixels apart, and 2026 is a wider
    // button above them.
    const Case cases[] = {{2000, {10, 159, 23, 22}},  {2008, {202, 159, 23, 22}},
                          {2009, {10, 190, 23, 22}},  {2018, {21, 221, 23, 22}},
                          {2025, {189, 221, 23, 22}}, {2026, {102, 129, 116, 20}}};
    for (const Case& c : cases) {
        auto* button = groups().findChild<QWidget*>(QString::number(c.id));
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(button->geometry(), c.place) << c.id;
    }
}

TEST_F(GroupsViewTest, QuickReferenceOpensAsATree) {
    const int before = Entries();
    // The buttons carry their number as object name, which is how findChild finds them.
    QTest::mouseClick(groups().findChild<QWidget*>("2026"), Qt::LeftButton);
    EXPECT_EQ(Entries(), before + 1);
    EXPECT_EQ(reader_.navigator().CurrentViewCode(), kViewTableTree);
}

TEST_F(GroupsViewTest, ALetterOpensTheIndex) {
    const int before = Entries();
    // 2012 is the fourth button of the second row, which begins with 2009.
    QTest::mouseClick(groups().findChild<QWidget*>("2012"), Qt::LeftButton);
    EXPECT_EQ(Entries(), before + 1);
    EXPECT_EQ(reader_.navigator().CurrentViewCode(), kViewIndex);
}

}  // namespace
}  // namespace vg
