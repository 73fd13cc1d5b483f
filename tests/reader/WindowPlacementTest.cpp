#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QWindow>
#include <fstream>

#include "platform/DesktopSettings.h"
#include "platform/MessageBox.h"
#include "platform/ScaleFactor.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/ReaderFixture.h"
#include "views/notes/NoteForm.h"

namespace vg {
namespace {

std::filesystem::path DesktopFile(test::ReaderFixture& reader) {
    return reader.ConfigDir() / DesktopSettings::kFileName;
}

QString Remembered(test::ReaderFixture& reader, const char* key) {
    return QSettings(QString::fromStdString(DesktopFile(reader).string()), QSettings::IniFormat)
        .value(QString::fromLatin1(key))
        .toString();
}

// A reader started as main starts it for a person (not for a picture): where the window was
// last closed is where it comes back.
void StartKeepingPlacement(test::ReaderFixture& reader) {
    reader.window().KeepPlacement();
    reader.Start();
    QApplication::setActiveWindow(&reader.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&reader.window()));
}

TEST(WindowPlacement, SizePlaceAndFullScreenComeBackAtTheNextStart) {
    test::ReaderFixture first;
    StartKeepingPlacement(first);
    EXPECT_EQ(first.window().size(), QSize(240, 294));  // nothing remembered yet
    QWindow& window = *first.window().windowHandle();
    window.resize(500, 420);
    window.setFramePosition({30, 40});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.window().size() == QSize(500, 420); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.window().pos() == QPoint(30, 40); }));
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.window().isFullScreen(); }));
    first.Close();
    // Full screen, the window's own size and place kept for leaving it; the handheld's settings
    // file has none of it.
    EXPECT_EQ(Remembered(first, "Window/Width"), "500");
    EXPECT_EQ(Remembered(first, "Window/Height"), "420");
    EXPECT_EQ(Remembered(first, "Window/Left"), "30");
    EXPECT_EQ(Remembered(first, "Window/Top"), "40");
    EXPECT_EQ(Remembered(first, "Window/FullScreen"), "true");

    test::ReaderFixture second;
    std::filesystem::copy_file(DesktopFile(first), DesktopFile(second));
    StartKeepingPlacement(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.window().isFullScreen(); }));
    QTest::keyClick(second.window().windowHandle(), Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.window().size() == QSize(500, 420); }));
    EXPECT_EQ(second.window().pos(), QPoint(30, 40));
    EXPECT_EQ(second.program().viewRect, QRect(0, 0, 500, 420 - 26));
    second.Close();
    EXPECT_EQ(Remembered(second, "Window/FullScreen"), "false");
}

TEST(WindowPlacement, ADamagedFileGivesTheFirstStartsWindow) {
    const std::string damaged[] = {
        std::string("\0\xff\x01[Window\nWidth=\xfe\0", 17),
        "[Window]\nWidth=abc\nHeight=700\nLeft=10\nTop=x\nFullScreen=yes\n",
        "[Window]\nWidth=100\nHeight=50\nLeft=99999999999999999999\nTop=5\n",
        "[Window]\nWidth=-300\nHeight=400\nFullScreen=1\n",
        "[Window]\nWidth=@Rect(0 0 800 600)\nHeight=@Variant(\\0\\0\\0\\x7f\\0\\0)\n",
        "[Window]\nWidth=640 480\nHeight=480.5\nLeft=-99999999\nTop=0\n",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        test::ReaderFixture reader;
        std::ofstream(DesktopFile(reader), std::ios::binary) << text;
        StartKeepingPlacement(reader);
        EXPECT_EQ(reader.window().size(), QSize(240, 294));
        EXPECT_FALSE(reader.window().isFullScreen());
        EXPECT_EQ(reader.program().viewRect, QRect(0, 0, 240, 268));
    }
}

TEST(WindowPlacement, APlaceNoScreenShowsIsLeftToTheWindowManager) {
    test::ReaderFixture reader;
    std::ofstream(DesktopFile(reader)) << "[Window]\nLeft=30000\nTop=-30000\nWidth=5000\n"
                                          "Height=400\n";
    StartKeepingPlacement(reader);
    const QRect screen = reader.window().screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(reader.window().pos()));
    EXPECT_EQ(reader.window().size(), QSize(screen.width(), 400));  // no wider than the screen
}

TEST(WindowPlacement, ARunThatDoesNotKeepItsPlacementWritesNothing) {
    test::ReaderFixture reader;
    reader.Start();
    reader.window().resize(500, 500);
    reader.Close();
    EXPECT_FALSE(std::filesystem::exists(DesktopFile(reader)));
}

// The scale keys change the scale at once and remember it, silently; only a step past either
// end says why nothing changed.
TEST(WindowScaleKeys, StepTheScaleAtOnceAndRememberIt) {
    test::ReaderFixture reader;
    StartKeepingPlacement(reader);
    QWindow* window = reader.window().windowHandle();
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::AltModifier;
    struct Case {
        Qt::Key key;
        double scale;
        const char* remembered;
        const char* told;  // empty: nothing
    };
    const Case cases[] = {
        {Qt::Key_Plus, 1.25, "1.25", ""},
        {Qt::Key_Equal, 1.5, "1.5", ""},
        {Qt::Key_Minus, 1.25, "1.25", ""},
        {Qt::Key_0, 1, "1", ""},
        {Qt::Key_0, 1, "1", "The window scale stays 1: it goes from 1 to 4."},
        {Qt::Key_Minus, 1, "1", "The window scale stays 1: it goes from 1 to 4."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        reader.messages.clear();
        QTest::keyClick(window, c.key, both);
        EXPECT_EQ(ScaleFactor(), c.scale);
        EXPECT_EQ(Remembered(reader, "Window/Scale"), c.remembered);
        if (*c.told) {
            ASSERT_EQ(reader.messages.size(), 1u);
            EXPECT_EQ(reader.messages[0].text, c.told);
            EXPECT_EQ(reader.messages[0].style, kMbOk | kMbIconInformation);
        } else {
            EXPECT_TRUE(reader.messages.empty());
        }
    }
    EXPECT_EQ(reader.program().settings.fontSize, 0);
    // The font keys beside them still change the font alone.
    QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(reader.program().settings.fontSize, 1);
    EXPECT_EQ(ScaleFactor(), 1);

    // Up to 4, and no further.
    for (int step = 0; step < 12; ++step) QTest::keyClick(window, Qt::Key_Plus, both);
    EXPECT_EQ(ScaleFactor(), 4);
    reader.messages.clear();
    QTest::keyClick(window, Qt::Key_Plus, both);
    ASSERT_EQ(reader.messages.size(), 1u);
    EXPECT_EQ(reader.messages[0].text, "The window scale stays 4: it goes from 1 to 4.");
    EXPECT_EQ(ScaleFactor(), 4);
    // The font size chosen stays through every step.
    EXPECT_EQ(reader.program().settings.fontSize, 1);
    reader.Close();
    EXPECT_EQ(Remembered(reader, "Window/Scale"), "4");
    SetScaleFactor(1);
}

// The scale and the size the window has after a step are what the next start finds.
TEST(WindowScaleKeys, TheWindowKeepsItsSizeOnTheScreenAndRemembersIt) {
    test::ReaderFixture reader;
    StartKeepingPlacement(reader);
    QWindow& window = *reader.window().windowHandle();
    window.resize(600, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.window().size() == QSize(600, 500); }));
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(reader.window().size(), QSize(480, 400));  // 600 x 500 on the screen at 1.25
    EXPECT_EQ(reader.program().viewRect, QRect(0, 0, 480, 400 - 26));
    EXPECT_EQ(reader.window().minimumSize(), QSize(240, 294));
    reader.Close();
    EXPECT_EQ(Remembered(reader, "Window/Scale"), "1.25");
    EXPECT_EQ(Remembered(reader, "Window/Width"), "480");
    EXPECT_EQ(Remembered(reader, "Window/Height"), "400");
    SetScaleFactor(1);
}

TEST(WindowScaleKeys, FullScreenStaysFullScreen) {
    test::ReaderFixture reader;
    StartKeepingPlacement(reader);
    QWindow& window = *reader.window().windowHandle();
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.window().isFullScreen(); }));
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(reader.window().isFullScreen());
    const QSize screen = reader.window().screen()->geometry().size();  // at 1.25
    EXPECT_EQ(reader.window().size(), screen);
    EXPECT_EQ(reader.program().viewRect, QRect(QPoint(0, 0), screen - QSize(0, 26)));
    SetScaleFactor(1);
}

TEST(WindowScaleKeys, LeaveANoteBeingWrittenAsItWas) {
    test::ReaderFixture reader;
    StartKeepingPlacement(reader);
    reader.navigator().OpenNoteForm("NewNote", 1);
    auto* form = reader.navigator().Find<NoteForm>();
    ASSERT_TRUE(form);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("draft"));
    ASSERT_TRUE(form->HasChanges());
    QTest::keyClick(reader.window().windowHandle(), Qt::Key_Plus,
                    Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(reader.window().windowHandle(), Qt::Key_F11);
    EXPECT_EQ(reader.navigator().CurrentViewCode(), kViewNoteForm);
    EXPECT_TRUE(form->HasChanges());
    EXPECT_TRUE(reader.program().noteEditing);
    SetScaleFactor(1);
}

}  // namespace
}  // namespace vg
