// The index: reached by its key or its button, searched by typing, left by Enter.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "journeys/Journey.h"
#include "platform/MenuBar.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "resources/MenuDefinition.h"
#include "views/bottombar/BottomBar.h"

namespace vg {
namespace {

// The link of the entry that typing `text` selects, as vgtool finds it.
std::string IndexTarget(const test::Journey& journey, const std::string& text) {
    const std::string line = journey.Vgtool({"index", text});
    const std::size_t tab = line.rfind('\t');
    if (tab == std::string::npos) return {};
    std::string link = line.substr(tab + 1);
    while (!link.empty() && (link.back() == '\n' || link.back() == '\r')) link.pop_back();
    return link;
}

struct OpenIndex {
    const char* name;
    std::function<void(test::Journey&)> open;
};

class IndexJourney : public ::testing::TestWithParam<OpenIndex> {};

TEST_P(IndexJourney, TypingAndEnterShowTheEntrysPage) {
    test::Journey journey;
    const std::string target = IndexTarget(journey, "cefaz");
    ASSERT_FALSE(target.empty());

    GetParam().open(journey);
    EXPECT_EQ(test::Journey::Focus(), journey.Nav().Bar()->SearchBox());
    journey.Type("cefaz");
    EXPECT_EQ(journey.Nav().Bar()->SearchBox()->text(), "cefaz");
    journey.Key(Qt::Key_Return);

    EXPECT_EQ(journey.Screen(), journey.Headless(target));
}

INSTANTIATE_TEST_SUITE_P(
    ByKeyOrButton, IndexJourney,
    ::testing::Values(OpenIndex{"CtrlF",
                                [](test::Journey& journey) {
                                    journey.Key(Qt::Key_F, Qt::ControlModifier);
                                }},
                      OpenIndex{"Magnifier",
                                [](test::Journey& journey) {
                                    journey.Click(journey.Window().Menu()->Button(kCmdIndex));
                                }}),
    [](const ::testing::TestParamInfo<OpenIndex>& info) { return std::string(info.param.name); });

TEST(IndexJourneyFromAPage, EnterChoosesTheEntryNeverTheHiddenPagesLink) {
    test::Journey journey;
    const std::string first = IndexTarget(journey, "cefaz");
    const std::string second = IndexTarget(journey, "amik");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    journey.Key(Qt::Key_F, Qt::ControlModifier);
    journey.Type("cefaz");
    journey.Key(Qt::Key_Return);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewPlacesList);

    journey.Key(Qt::Key_Tab);  // the page's first link
    journey.Key(Qt::Key_F, Qt::ControlModifier);
    journey.Type("amik");
    journey.Key(Qt::Key_Return);

    EXPECT_EQ(journey.Screen(), journey.Headless(second));
}

}  // namespace
}  // namespace vg
