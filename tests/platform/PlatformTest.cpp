#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <set>

#include "platform/InputPanel.h"
#include "platform/MenuBar.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/ScaleFactor.h"
#include "resources/BitmapDrawing.h"
#include "resources/Bitmaps.h"
#include "resources/HomeButtons.h"
#include "resources/MenuDefinition.h"
#include "resources/PrerenderedBitmaps.h"
#include "resources/StripBitmaps.h"
#include "support/TempDir.h"

namespace vg {
namespace {

TEST(MenuBar, TenButtonsTwoSeparatorsAndThreeMenus) {
    MenuBar bar(nullptr);
    bar.resize(240, 26);
    const int commands[] = {103, 40001, 40002, 40003, 115, 40024, 40025, 40021, 40004, 40005};
    int lastRight = -1;
    for (int index = 0; index < 10; ++index) {
        QToolButton* button = bar.Button(commands[index]);
        ASSERT_NE(button, nullptr) << commands[index];
        const int gap = button->x() - lastRight - 1;
        EXPECT_EQ(gap > 0, index == 1 || index == 9) << commands[index];  // the separators
        lastRight = button->geometry().right();
    }
    EXPECT_LE(lastRight, 239);

    auto texts = [&](int popup) {
        QStringList items;
        for (QAction* action : bar.Popup(popup)->actions())
            items << (action->isSeparator() ? "-" : action->text());
        return items.join('|');
    };
    // The handbook's menu, with the reader's own search of all pages after Home.
    EXPECT_EQ(texts(0),
              "Vantrel Guide Home|Search All Pages|-|About|About ZELMOR, Inc.|Legitimacy "
              "Notice|-|LARGE font|Medium font|small font");
    EXPECT_EQ(texts(1), "- Add/Edit Note|- View Notes");
    EXPECT_EQ(texts(2), "- Add Bookmark|- View Bookmarks");
    EXPECT_EQ(bar.Button(40025)->menu(), bar.Popup(1));

    QSignalSpy spy(&bar, &MenuBar::commandTriggered);
    bar.Popup(0)->actions().at(7)->trigger();
    bar.Popup(0)->actions().at(1)->trigger();
    QTest::mouseClick(bar.Button(115), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 119);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 40029);
    EXPECT_EQ(spy.at(2).at(0).toInt(), 115);

    // What a screen reader says for each button, and for the drop-downs the buttons open.
    const std::pair<int, const char*> names[] = {
        {103, "Main menu"}, {40001, "Back"},      {40002, "History list"},
        {40003, "Forward"}, {115, "Home"},        {40024, "Index"},
        {40025, "Notes"},   {40021, "Bookmarks"}, {40004, "Key of abbreviations"},
        {40005, "Exit"},
    };
    for (const auto& [command, name] : names) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(bar.Button(command));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(QAccessible::Name), name) << command;
    }
    EXPECT_EQ(bar.Popup(1)->accessibleName(), "Notes");

    // A drop-down's key opens it as a tap does; a plain button has none.
    EXPECT_TRUE(bar.OpenDropDown(40021));
    EXPECT_TRUE(bar.Popup(2)->isVisible());
    bar.Popup(2)->hide();
    EXPECT_FALSE(bar.OpenDropDown(40001));

    bar.EnableButton(40001, false);
    EXPECT_FALSE(bar.IsButtonEnabled(40001));
    QTest::mouseClick(bar.Button(40001), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 3);
}

// The bar's images are cut from the bitmaps drawn at the device pixel ratio of the moment: as
// the bar is made, and again after a change of the window scale.
TEST(MenuBar, CutsItsImagesAtThePixelRatioOfTheMoment) {
    MenuBar bar(nullptr);
    bar.SetDisabledImages(kBmpMenuBarDisabled);
    const int commands[] = {103, 40001, 40002, 40003, 115, 40024, 40025, 40021, 40004, 40005};
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        SetScaleFactor(ratio);
        const int side = qRound(16 * ratio);
        for (const auto& [mode, bitmap] : {std::pair(QIcon::Normal, kBmpMenuBarButtons),
                                           std::pair(QIcon::Disabled, kBmpMenuBarDisabled)}) {
            const QImage strip = LoadBitmap(bitmap).toImage();
            ASSERT_EQ(strip.size(), QSize(side * 10, side)) << ratio;
            for (int image = 0; image < 10; ++image) {
                const QImage cell = bar.Button(commands[image])
                                        ->icon()
                                        .pixmap(QSize(16, 16), ratio, mode)
                                        .toImage();
                EXPECT_EQ(cell.size(), QSize(side, side)) << image << " @" << ratio;
                EXPECT_EQ(cell.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                          strip.copy(image * side, 0, side, side)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied))
                    << image << " @" << ratio;
            }
        }
    }
    SetScaleFactor(1);
}

TEST(Bitmaps, SizesAndFaces) {
    // 160 x 16 holds ten images of 16 x 16, one for each button of the bar.
    EXPECT_EQ(LoadBitmap(kBmpMenuBarButtons).size(), QSize(160, 16));
    EXPECT_EQ(LoadBitmap(kBmpMenuBarDisabled).size(), QSize(160, 16));
    EXPECT_EQ(LoadBitmap(kBmpHomePicture).size(), QSize(240, 268));
    EXPECT_EQ(LoadBitmap(kIconApplication).size(), QSize(32, 32));
    // An unknown number gives a null pixmap.
    EXPECT_TRUE(LoadBitmap(999).isNull());
    for (int id = 286; id <= 340; ++id) {
        if (id == 338) continue;  // the one number between the faces that is not a face
        const QSize size = LoadBitmap(id).size();
        EXPECT_TRUE(size == QSize(23, 22) || size == QSize(116, 20)) << id;
    }
    // Pressed faces are light blue, normal faces white.
    const HomeButtonFaces m = HomeButtonFacesOf(12);
    EXPECT_EQ(LoadBitmap(m.normal).toImage().pixelColor(3, 11), QColor(Qt::white));
    EXPECT_EQ(LoadBitmap(m.pressed).toImage().pixelColor(3, 11), QColor(0xbf, 0xdf, 0xff));
}

// The strips drawn wider than the handheld's 240 pixels: their edge lines and plain fill run
// across, the marks of the middle stay in the middle, the divider's buttons end it at the right.
TEST(Bitmaps, StripsSpanAnyWidth) {
    const struct {
        int id;
        int markLeft;  // the middle's marks on the handheld's strip
        int markRight;
        int rightEnd;  // pixels at the right kept as they are
    } strips[] = {{kBmpDivider, 82, 113, kDividerPresetsWidth}, {kBmpDualListStrip, 100, 140, 0}};
    for (const auto& strip : strips) {
        const QImage handheld = DrawBitmap(strip.id, 1);
        ASSERT_EQ(handheld.size(), QSize(240, 15)) << strip.id;
        EXPECT_EQ(DrawStrip(strip.id, 240, 1), handheld) << strip.id;
        EXPECT_EQ(LoadStrip(strip.id, 240).toImage(), LoadBitmap(strip.id).toImage());
        const QImage plain = handheld.copy(0, 0, 1, 15);
        for (int width : {241, 480, 1024, 1920}) {
            SCOPED_TRACE(testing::Message() << strip.id << " at " << width);
            const QImage wide = DrawStrip(strip.id, width, 1);
            ASSERT_EQ(wide.size(), QSize(width, 15));
            EXPECT_EQ(LoadStrip(strip.id, width).size(), QSize(width, 15));
            const int markWidth = strip.markRight - strip.markLeft;
            const int markLeft = (width - strip.rightEnd - markWidth) / 2;
            EXPECT_EQ(wide.copy(markLeft, 0, markWidth, 15),
                      handheld.copy(strip.markLeft, 0, markWidth, 15));
            EXPECT_EQ(wide.copy(width - strip.rightEnd, 0, strip.rightEnd, 15),
                      handheld.copy(240 - strip.rightEnd, 0, strip.rightEnd, 15));
            for (int x = 0; x < width - strip.rightEnd; ++x) {
                if (x < markLeft || x >= markLeft + markWidth) {
                    ASSERT_EQ(wide.copy(x, 0, 1, 15), plain) << "column " << x;
                }
            }
        }
    }
    EXPECT_TRUE(DrawStrip(kBmpHomePicture, 480, 1).isNull());
}

// The build draws the bitmaps ahead; what a window shows must be what the drawing code makes.
TEST(Bitmaps, TheBuildsCopiesAreTheDrawingsAtEveryRatioItKeeps) {
    std::set<std::pair<int, qreal>> kept;
    for (const PrerenderedBitmap& bitmap : PrerenderedBitmaps()) {
        kept.insert({bitmap.id, bitmap.ratio});
        const QImage copy(reinterpret_cast<const uchar*>(bitmap.pixels), bitmap.width,
                          bitmap.height, bitmap.width * 4, bitmap.format);
        EXPECT_EQ(copy, DrawBitmap(bitmap.id, bitmap.ratio)) << bitmap.id << " @" << bitmap.ratio;
    }
    for (int id = 0; id < kBitmapIdEnd; ++id) {
        if (DrawBitmap(id, 1).isNull()) continue;
        for (qreal ratio : {1.0, 2.0}) EXPECT_TRUE(kept.count({id, ratio})) << id << " @" << ratio;
        // What LoadBitmap gives at this test's ratio, with that ratio.
        const QPixmap loaded = LoadBitmap(id);
        EXPECT_EQ(loaded.devicePixelRatio(), 1.0) << id;
        EXPECT_EQ(loaded.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  DrawBitmap(id, 1).convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << id;
    }
}

TEST(InputPanel, TypesIntoTheFocusedControlAndReportsItsState) {
    QWidget window;
    window.resize(240, 294);
    QLineEdit edit(&window);
    edit.setGeometry(0, 0, 200, 20);
    // The panel covers rows 188 to 267, directly below the 188 rows that stay visible while it is
    // open. The last argument allows it to open at all, as the disabled panel further down shows.
    InputPanel panel(&window, QRect(0, 188, 240, 80), true);
    window.show();
    QApplication::setActiveWindow(&window);
    // The panel types into whichever control has the focus, so the edit field needs it before the
    // clicks.
    edit.setFocus();
    QSignalSpy changes(&panel, &InputPanel::stateChanged);

    EXPECT_EQ(panel.VisibleDesktop(), QRect(0, 0, 240, 268));
    panel.Show();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.VisibleDesktop(), QRect(0, 0, 240, 188));
    EXPECT_EQ(changes.count(), 1);
    // "q" is the first key of the second row.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(5, 20));
    // The second click proves that the first one left the focus in the edit field; otherwise only
    // one "q" would arrive.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(5, 20));
    EXPECT_EQ(edit.text(), "qq");
    panel.Hide();
    // One signal for opening and one for closing; typing adds none.
    EXPECT_EQ(changes.count(), 2);

    InputPanel disabled(&window, QRect(0, 188, 240, 80), false);
    disabled.Show();
    disabled.Toggle();
    EXPECT_FALSE(disabled.IsOpen());
}

TEST(InputPanel, BesideARealKeyboardOpensOnlyWhenTheUserAsks) {
    QWidget window;
    window.resize(240, 294);
    InputPanel panel(&window, QRect(0, 188, 240, 80), true);
    panel.SetKeyboardAttached(true);
    panel.Show();  // a text-entry view's request
    EXPECT_FALSE(panel.IsOpen());
    // Toggle stands for the user's own wish, so the attached keyboard does not hold it back.
    panel.Toggle();
    EXPECT_TRUE(panel.IsOpen());
    panel.Toggle();
    EXPECT_FALSE(panel.IsOpen());
}

TEST(MessageBox, ShowsTheStyleAndReturnsTheChoice) {
    // ShowMessageBox returns only after an answer, so the answer is queued beforehand. The timer
    // fires inside the box's own event loop, when the box is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Caption");
        EXPECT_EQ(box->text(), "Question?");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // Closes the box and so lets the waiting call below return kIdNo.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ShowMessageBox(nullptr, "Question?", "Caption", kMbYesNo | kMbIconQuestion), kIdNo);
}

TEST(Registry, ReadsValuesBySectionAndName) {
    test::TempDir dir;
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before Registry reads it. One entry has spaces around "=" and the other has none.
    std::ofstream(dir / "registry.ini")
        << "; comment\n[SOFTWARE\\Apps\\A]\nInstallDir = /a\n[SOFTWARE\\Apps\\B]\nOther=1\n";
    Registry registry(dir / "registry.ini");
    EXPECT_EQ(registry.ReadValue("SOFTWARE\\Apps\\A", "InstallDir"), "/a");
    // Section B lacks the name although section A has it, so a value must not be taken from
    // another section.
    EXPECT_EQ(registry.ReadValue("SOFTWARE\\Apps\\B", "InstallDir"), std::nullopt);
    // A file that does not exist reads as one without values.
    EXPECT_EQ(Registry(dir / "none.ini").ReadValue("SOFTWARE\\Apps\\A", "InstallDir"),
              std::nullopt);
}

}  // namespace
}  // namespace vg
