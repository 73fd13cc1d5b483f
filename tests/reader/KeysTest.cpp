#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "platform/InputPanel.h"
#include "platform/MenuBar.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/ReaderFixture.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"

namespace vg {
namespace {

// Waits until the window really is active, because Qt ties shortcuts and keyboard focus to the
// active window and activation may take a while to arrive.
void Activate(QWidget& window) {
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(Keys, DoNothingWhileTheIntroScreenShows) {
    test::ReaderFixture reader;
    ASSERT_TRUE(reader.Create());
    Activate(reader.window());
    // Once the reader has started, these two keys ask the exit question and open the home page.
    // Here they must leave no message and no change of view.
    QTest::keyClick(&reader.window(), Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(&reader.window(), Qt::Key_Home, Qt::AltModifier);
    EXPECT_TRUE(reader.messages.empty());
    EXPECT_EQ(reader.navigator().CurrentViewCode(), kViewIntro);
}

TEST(Keys, ReachTheMenuBarsCommands) {
    test::ReaderFixture reader;
    reader.Start();
    MainWindow& window = reader.window();
    Activate(window);
    reader.navigator().FollowLink("L020000");
    ASSERT_EQ(reader.navigator().CurrentViewCode(), kViewPlainText);

    QTest::keyClick(&window, Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(reader.navigator().CurrentViewCode(), kViewGroups);
    // Alt+Left steps back from the home page to the text page, and Alt+Right then steps forward to
    // the home page again.
    QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(reader.navigator().CurrentViewCode(), kViewPlainText);
    QTest::keyClick(&window, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(reader.navigator().CurrentViewCode(), kViewGroups);

    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(reader.messages.size(), 1u);  // the exit question, answered No
    EXPECT_EQ(reader.messages[0].text, "Are you sure you want to exit?");
    EXPECT_NE(reader.window().GetNavigator(), nullptr);

    QTest::keyClick(&window, Qt::Key_F10);
    EXPECT_TRUE(window.Menu()->Popup(0)->isVisible());
    window.Menu()->Popup(0)->hide();

    // Beside a real keyboard the panel opens only on its key.
    window.Panel()->SetKeyboardAttached(true);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(window.Panel()->IsOpen());
    // The same key combination closes the open panel, so it works as a switch.
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(window.Panel()->IsOpen());
}

TEST(Keys, ScrollThePageAndWalkItsLinks) {
    test::ReaderFixture reader;
    reader.Start();
    Activate(reader.window());
    std::vector<std::string> links;
    reader.navigator().FollowLink("L050000");  // a link, then sixty lines
    HtmlView* view = reader.navigator().Html();
    QObject::connect(view, &HtmlView::linkFollowed,
                     [&links](const std::string& link) { links.push_back(link); });
    HtmlViewer* viewer = view->Viewer();
    EXPECT_EQ(QApplication::focusWidget(), viewer);

    QScrollBar* scroll = viewer->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    QTest::keyClick(viewer, Qt::Key_Down);
    const int line = scroll->value();
    EXPECT_GT(line, 0);
    QTest::keyClick(viewer, Qt::Key_PageDown);
    EXPECT_GT(scroll->value(), line + scroll->singleStep());
    QTest::keyClick(viewer, Qt::Key_PageUp);
    EXPECT_EQ(scroll->value(), line);
    QTest::keyClick(viewer, Qt::Key_End);
    EXPECT_EQ(scroll->value(), scroll->maximum());
    QTest::keyClick(viewer, Qt::Key_Home);
    EXPECT_EQ(scroll->value(), 0);

    QTest::keyClick(viewer, Qt::Key_Tab);
    EXPECT_EQ(viewer->textCursor().charFormat().anchorHref(), "L040001#1");
    QTest::keyClick(viewer, Qt::Key_Return);
    EXPECT_EQ(links, std::vector<std::string>{"L040001#1"});
}

}  // namespace
}  // namespace vg
