#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "models/History.h"
#include "platform/InputPanel.h"
#include "platform/MenuBar.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "resources/MenuDefinition.h"
#include "support/ReaderFixture.h"
#include "views/bottombar/BottomBar.h"
#include "views/history/HistoryView.h"
#include "views/tree/TableTreeView.h"

namespace vg {
namespace {

// The reader's window as a window manager resizes it: through its QWindow, the new size
// arriving as the window system's geometry change.
class WindowSizeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reader_.Start();
        QApplication::setActiveWindow(&window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    MainWindow& window() { return reader_.window(); }
    Navigator& nav() { return reader_.navigator(); }
    QRect ViewRect() { return reader_.program().viewRect; }

    void ResizeTo(QSize size) {
        window().windowHandle()->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window().size() == size; }))
            << window().width() << " x " << window().height();
    }

    test::ReaderFixture reader_;
};

TEST_F(WindowSizeTest, TheViewRectangleAndTheBarsFollowTheWindow) {
    for (const QSize size : {QSize(480, 640), QSize(1024, 768), QSize(240, 294)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const int w = size.width();
        const int h = size.height();
        ResizeTo(size);

        // The menu bar spans the width, its buttons in their order at their size, the exit
        // button at the right end.
        MenuBar& menu = *window().Menu();
        EXPECT_EQ(menu.geometry(), QRect(0, h - 26, w, 26));
        int left = -1;
        for (const MenuBarButtonDefinition& button : MenuBarButtons()) {
            const QRect place = menu.Button(button.command)->geometry();
            EXPECT_GT(place.x(), left) << button.command;
            EXPECT_EQ(place.size(), QSize(22, 26)) << button.command;
            left = place.x();
        }
        EXPECT_EQ(menu.Button(kCmdMainMenu)->x(), 0);
        EXPECT_EQ(menu.Button(kCmdBack)->x(), 32);
        EXPECT_EQ(menu.Button(kCmdKey)->x(), 186);
        EXPECT_EQ(menu.Button(kCmdExit)->geometry().right(), w - 1);

        // The index: the bottom bar under the view, its search box reaching to the logo at the
        // bar's right end.
        nav().OpenNamedPage("Index_01");
        ASSERT_EQ(nav().CurrentViewCode(), kViewIndex);
        EXPECT_EQ(ViewRect(), QRect(0, 0, w, h - 26 - 21));
        BottomBar& bar = *nav().Bar();
        EXPECT_EQ(bar.geometry(), QRect(-1, h - 26 - 21, w + 2, 22));
        EXPECT_EQ(bar.SearchBox()->geometry().right(), 196 + (w - 240));

        // The key of abbreviations opens the input panel, which spans the width above the menu
        // bar; the view keeps what it leaves.
        QTest::keyClick(window().windowHandle(), Qt::Key_K, Qt::ControlModifier);
        ASSERT_EQ(nav().CurrentViewCode(), kViewKey);
        ASSERT_TRUE(window().Panel()->IsOpen());
        EXPECT_EQ(window().Panel()->geometry(), QRect(0, h - 26 - 80, w, 80));
        EXPECT_EQ(ViewRect(), QRect(0, 0, w, h - 26 - 80));

        // A resize with the panel open keeps it open and fitted.
        ResizeTo(size + QSize(10, 20));
        EXPECT_TRUE(window().Panel()->IsOpen());
        EXPECT_EQ(window().Panel()->geometry(), QRect(0, h + 20 - 26 - 80, w + 10, 80));
        EXPECT_EQ(ViewRect(), QRect(0, 0, w + 10, h + 20 - 26 - 80));
        window().Panel()->Hide();
        EXPECT_EQ(ViewRect(), QRect(0, 0, w + 10, h + 20 - 26));
    }
}

TEST_F(WindowSizeTest, AResizeKeepsTheTreesChoiceAndRecordsNothing) {
    nav().FollowLink("L030000");
    auto& view = *nav().Find<TableTreeView>();
    TreeControl& tree = view.Tree();
    const QPoint at = tree.visualItemRect(tree.topLevelItem(0)).topLeft() + QPoint(25, 5);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    QTreeWidgetItem* chosen = tree.SelectedItem();
    ASSERT_EQ(chosen, tree.topLevelItem(0));
    ASSERT_TRUE(chosen->isExpanded());
    const History& history = nav().History()->Model();
    const std::size_t visits = history.Entries().size();

    for (const QSize size : {QSize(480, 640), QSize(1024, 768), QSize(240, 294)}) {
        ResizeTo(size);
        EXPECT_EQ(nav().CurrentViewCode(), kViewTableTree);
        EXPECT_TRUE(view.isVisible());
        EXPECT_EQ(tree.SelectedItem(), chosen);
        EXPECT_TRUE(chosen->isExpanded());
        EXPECT_EQ(history.Entries().size(), visits);
        EXPECT_EQ(ViewRect(), QRect(QPoint(0, 0), size - QSize(0, 26)));
    }
}

TEST_F(WindowSizeTest, TheHandheldSizeIsTheSmallest) {
    EXPECT_EQ(window().size(), QSize(240, 294));
    // What the window manager is told, and what a resize below it gives.
    EXPECT_EQ(window().windowHandle()->minimumSize(), QSize(240, 294));
    window().resize(100, 120);
    EXPECT_EQ(window().size(), QSize(240, 294));
    window().resize(200, 500);
    EXPECT_EQ(window().size(), QSize(240, 500));
}

TEST_F(WindowSizeTest, F11TogglesFullScreenAndTheViewsFollow) {
    ResizeTo({300, 400});
    QTest::keyClick(window().windowHandle(), Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().isFullScreen(); }));
    const QSize screen = window().screen()->geometry().size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().size() == screen; }));
    EXPECT_EQ(ViewRect(), QRect(QPoint(0, 0), screen - QSize(0, 26)));
    EXPECT_EQ(window().Menu()->geometry(), QRect(0, screen.height() - 26, screen.width(), 26));

    QTest::keyClick(window().windowHandle(), Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().isFullScreen(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().size() == QSize(300, 400); }));
    EXPECT_EQ(ViewRect(), QRect(0, 0, 300, 374));
}

}  // namespace
}  // namespace vg
