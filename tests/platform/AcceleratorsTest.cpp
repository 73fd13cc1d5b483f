#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "platform/Accelerators.h"
#include "resources/MenuDefinition.h"

namespace vg {
namespace {

TEST(Accelerators, EachKeyReachesItsCommand) {
    QWidget window;
    Accelerators accelerators(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy commands(&accelerators, &Accelerators::commandTriggered);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::AltModifier, kCmdBack},
        {Qt::Key_Right, Qt::AltModifier, kCmdForward},
        {Qt::Key_Home, Qt::AltModifier, kCmdHome},
        {Qt::Key_H, Qt::ControlModifier, kCmdHistoryList},
        {Qt::Key_F, Qt::ControlModifier, kCmdIndex},
        {Qt::Key_K, Qt::ControlModifier, kCmdKey},
        {Qt::Key_D, Qt::ControlModifier, kCmdAddBookmark},
        {Qt::Key_B, Qt::ControlModifier, kCmdViewBookmarks},
        {Qt::Key_N, Qt::ControlModifier, kCmdAddNote},
        {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, kCmdViewNotes},
        {Qt::Key_Plus, Qt::ControlModifier, kCmdFontLarge},
        {Qt::Key_Equal, Qt::ControlModifier, kCmdFontLarge},
        {Qt::Key_0, Qt::ControlModifier, kCmdFontMedium},
        {Qt::Key_Minus, Qt::ControlModifier, kCmdFontSmall},
        {Qt::Key_F1, Qt::NoModifier, kCmdAbout},
        {Qt::Key_F10, Qt::NoModifier, kCmdMainMenu},
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, kCmdInputPanel},
        {Qt::Key_F11, Qt::NoModifier, kCmdFullScreen},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier, kCmdScaleUp},
        {Qt::Key_Equal, Qt::ControlModifier | Qt::AltModifier, kCmdScaleUp},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::AltModifier, kCmdScaleDown},
        {Qt::Key_0, Qt::ControlModifier | Qt::AltModifier, kCmdScaleReset},
        {Qt::Key_Q, Qt::ControlModifier, kCmdExit},
    };
    for (const Case& c : cases) {
        commands.clear();
        QTest::keyClick(&window, c.key, c.modifiers);
        ASSERT_EQ(commands.count(), 1)
            << QKeySequence(c.key | c.modifiers).toString().toStdString();
        EXPECT_EQ(commands.at(0).at(0).toInt(), c.command)
            << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
    // Keys of no command send nothing.
    commands.clear();
    for (Qt::Key key : {Qt::Key_Q, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Return})
        QTest::keyClick(&window, key);
    EXPECT_EQ(commands.count(), 0);
}

}  // namespace
}  // namespace vg
