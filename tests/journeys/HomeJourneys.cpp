// The home page from the keyboard: a typed letter, the arrows, Tab, Enter and Space.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "journeys/Journey.h"
#include "models/History.h"
#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "resources/HomeButtons.h"
#include "views/bottombar/BottomBar.h"
#include "views/history/HistoryView.h"
#include "views/home/GroupsView.h"
#include "views/index/IndexView.h"

namespace vg {
namespace {

QWidget* HomeButton(const test::Journey& journey, int index) {
    return FindControl(journey.Nav().Find<GroupsView>(), kHomeFirstButtonId + index);
}

TEST(HomeJourney, TheHomePageComesUpWithTheFocusOnItsFirstLetter) {
    test::Journey journey;
    EXPECT_EQ(test::Journey::Focus(), HomeButton(journey, 0));
}

TEST(HomeJourney, ATypedLetterShowsTheIndexAsTappingTheLetterDoes) {
    QImage tapped;
    {
        test::Journey journey;
        journey.Click(HomeButton(journey, 'C' - 'A'));
        EXPECT_EQ(test::Journey::Focus(), journey.Nav().Bar()->SearchBox());
        tapped = journey.Nav().Find<IndexView>()->grab().toImage();
    }
    test::Journey journey;
    journey.Type("c");
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewIndex);
    EXPECT_EQ(journey.Nav().Bar()->SearchBox()->text(), "C");
    EXPECT_EQ(test::Journey::Focus(), journey.Nav().Bar()->SearchBox());
    // The list as the tap left it; the bar's caret blinks on its own.
    EXPECT_EQ(journey.Nav().Find<IndexView>()->grab().toImage(), tapped);
}

// Keys pressed on the home page and the button they press.
struct HomeKeys {
    const char* name;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    int pressed;  // 0 = A ... 25 = Z, or the quick-reference button
};

class HomeKeysJourney : public ::testing::TestWithParam<HomeKeys> {};

TEST_P(HomeKeysJourney, PressTheButtonAPersonExpects) {
    test::Journey journey;
    for (const auto& [key, modifiers] : GetParam().keys) journey.Key(key, modifiers);
    if (GetParam().pressed == kQuickReferenceIndex) {
        // The quick reference, as a tap on its button shows it.
        const int code = journey.Nav().CurrentViewCode();
        EXPECT_NE(code, kViewGroups);
        EXPECT_NE(code, kViewIndex);
        test::Journey tapping;
        tapping.Click(HomeButton(tapping, kQuickReferenceIndex));
        EXPECT_EQ(code, tapping.Nav().CurrentViewCode());
        EXPECT_EQ(journey.Nav().History()->Model().Entries().back().title,
                  tapping.Nav().History()->Model().Entries().back().title);
        return;
    }
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewIndex);
    EXPECT_EQ(journey.Nav().Bar()->SearchBox()->text(), QChar('A' + GetParam().pressed));
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

INSTANTIATE_TEST_SUITE_P(
    ArrowsTabEnterSpace, HomeKeysJourney,
    ::testing::Values(
        HomeKeys{"Enter", {{Qt::Key_Return, kNone}}, 0},
        HomeKeys{"Space", {{Qt::Key_Space, kNone}}, 0},
        HomeKeys{"RightRightEnter",
                 {{Qt::Key_Right, kNone}, {Qt::Key_Right, kNone}, {Qt::Key_Return, kNone}},
                 2},
        HomeKeys{"TabSpace", {{Qt::Key_Tab, kNone}, {Qt::Key_Space, kNone}}, 1},
        HomeKeys{"TabTabShiftTabEnter",
                 {{Qt::Key_Tab, kNone},
                  {Qt::Key_Tab, kNone},
                  {Qt::Key_Tab, Qt::ShiftModifier},
                  {Qt::Key_Enter, kNone}},
                 1},
        HomeKeys{"DownEnter", {{Qt::Key_Down, kNone}, {Qt::Key_Return, kNone}}, 'J' - 'A'},
        HomeKeys{"DownDownEnter",
                 {{Qt::Key_Down, kNone}, {Qt::Key_Down, kNone}, {Qt::Key_Return, kNone}},
                 'S' - 'A'},
        HomeKeys{"DownDownDownUpEnter",
                 {{Qt::Key_Down, kNone},
                  {Qt::Key_Down, kNone},
                  {Qt::Key_Down, kNone},
                  {Qt::Key_Up, kNone},
                  {Qt::Key_Return, kNone}},
                 'J' - 'A'},
        HomeKeys{"UpEnter", {{Qt::Key_Up, kNone}, {Qt::Key_Return, kNone}}, kQuickReferenceIndex},
        HomeKeys{
            "LeftSpace", {{Qt::Key_Left, kNone}, {Qt::Key_Space, kNone}}, kQuickReferenceIndex}),
    [](const ::testing::TestParamInfo<HomeKeys>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vg
