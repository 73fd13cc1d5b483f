// Transients (lists, boxes and dialogs laid over a view): Escape closes the topmost one and
// leaves the screen as it was before it opened.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>
#include <cstdlib>

#include "journeys/Journey.h"
#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "views/bottombar/BottomBar.h"
#include "views/bottombar/ComboPopup.h"
#include "views/common/PopupView.h"
#include "views/history/HistoryView.h"
#include "views/index/IndexView.h"
#include "views/lists/FakeListView.h"

namespace vg {
namespace {

void GoToAcinetobacter(test::Journey& journey) {
    journey.Key(Qt::Key_F, Qt::ControlModifier);
    journey.Type("acineto");
    journey.Key(Qt::Key_Return);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewTreeHtml);
}

struct Opening {
    const char* name;
    std::function<void(test::Journey&)> before;  // the screen to come back to
    std::function<void(test::Journey&)> open;
    std::function<bool(test::Journey&)> isOpen;
};

const Opening kTransients[] = {
    {"HistoryList", GoToAcinetobacter,
     [](test::Journey& journey) { journey.Key(Qt::Key_H, Qt::ControlModifier); },
     [](test::Journey& journey) { return journey.Nav().History()->IsListShown(); }},
    {"JumpList", GoToAcinetobacter,
     [](test::Journey& journey) {
         journey.Click(FindControl(journey.Nav().Bar(), BottomBar::kJumpLabelId));
     },
     [](test::Journey& journey) { return journey.Nav().Bar()->JumpList().isVisible(); }},
    {"ListPopup", [](test::Journey& journey) { journey.Key(Qt::Key_F, Qt::ControlModifier); },
     [](test::Journey& journey) {
         auto* list = journey.Nav().Find<IndexView>()->findChild<FakeListView*>();
         QWidget* rows = FindControl(list, FakeListView::kListBoxId);
         QWidget* viewport = static_cast<QAbstractScrollArea*>(rows)->viewport();
         const QPoint third(20, list->RowHeight() * 5 / 2);
         journey.Press(viewport, third);
         // The list's own long-press time.
         EXPECT_TRUE(
             QTest::qWaitFor([list] { return list->Popup() && list->Popup()->IsVisible(); }, 2000));
         journey.Release(viewport, third);
     },
     [](test::Journey& journey) {
         auto* list = journey.Nav().Find<IndexView>()->findChild<FakeListView*>();
         return list->Popup() && list->Popup()->IsVisible();
     }},
};

class EscapeCloses : public ::testing::TestWithParam<Opening> {};

TEST_P(EscapeCloses, TheTransientAndTheScreenIsAsBefore) {
    test::Journey journey;
    GetParam().before(journey);
    const QImage before = journey.Screen();
    QWidget* focus = test::Journey::Focus();
    GetParam().open(journey);
    ASSERT_TRUE(GetParam().isOpen(journey));
    journey.Key(Qt::Key_Escape);
    EXPECT_FALSE(GetParam().isOpen(journey));
    EXPECT_EQ(journey.Screen(), before);
    EXPECT_EQ(test::Journey::Focus(), focus);
}

INSTANTIATE_TEST_SUITE_P(Transients, EscapeCloses, ::testing::ValuesIn(kTransients),
                         [](const ::testing::TestParamInfo<Opening>& info) {
                             return std::string(info.param.name);
                         });

// A held index row shows whole in the plain font of every pop-up, not in the rows' underlined
// link font.
TEST(ListPopupJourney, AHeldRowShowsWholeInThePlainFont) {
    test::Journey journey;
    const Opening& listPopup = kTransients[2];
    listPopup.before(journey);
    listPopup.open(journey);
    ASSERT_TRUE(listPopup.isOpen(journey));
    auto* list = journey.Nav().Find<IndexView>()->findChild<FakeListView*>();
    EXPECT_TRUE(FindControl(list, FakeListView::kListBoxId)->font().underline());
    EXPECT_FALSE(FindControl(list->Popup(), PopupView::kTextId)->font().underline());
}

TEST(MessageBoxJourney, CentredOverTheWindowNoWiderAndEscapeClosesIt) {
    test::Journey journey;
    const QImage before = journey.Screen();
    QRect box;
    journey.Steps({
        // The home page has no unique id: the reader says so in a box.
        [&] { journey.Key(Qt::Key_D, Qt::ControlModifier); },
        [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            box = modal->frameGeometry();
            journey.Key(Qt::Key_Escape);
        },
    });
    const QRect window = journey.Window().frameGeometry();
    EXPECT_LE(box.width(), window.width());
    EXPECT_LE(std::abs(box.center().x() - window.center().x()), 1);
    EXPECT_LE(std::abs(box.center().y() - window.center().y()), 1);
    EXPECT_EQ(journey.Screen(), before);
}

}  // namespace
}  // namespace vg
