// The mouse's back and forward buttons, pressed over the view on screen.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include "journeys/Journey.h"
#include "journeys/Pointer.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "views/crossref/CrossReferenceView.h"
#include "views/crossreftree/CrossReferenceTreeView.h"
#include "views/html/HtmlView.h"
#include "views/index/IndexView.h"
#include "views/tree/TableTreeView.h"

namespace vg {
namespace {

// A view reached by a person's input, and the widget it shows in.
struct ButtonsOnView {
    const char* name;
    std::function<void(test::Journey&)> reach;
    int viewCode;
    std::function<const QWidget*(test::Journey&)> view;
};

class MouseButtonsJourney : public ::testing::TestWithParam<ButtonsOnView> {};

TEST_P(MouseButtonsJourney, BackAndForwardButtonsStepThroughTheHistory) {
    test::Journey journey;
    GetParam().reach(journey);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), GetParam().viewCode);
    const QWidget* view = GetParam().view(journey);
    ASSERT_TRUE(view && view->isVisible());

    test::ClickButton(view, Qt::BackButton);
    EXPECT_NE(journey.Nav().CurrentViewCode(), GetParam().viewCode);
    EXPECT_FALSE(view->isVisible());

    // Over the page Back showed, the forward button comes back to the view.
    test::ClickButton(&journey.Window(), Qt::ForwardButton, QPoint(120, 120));
    EXPECT_EQ(journey.Nav().CurrentViewCode(), GetParam().viewCode);
    EXPECT_TRUE(view->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    OnEveryKindOfView, MouseButtonsJourney,
    ::testing::Values(
        ButtonsOnView{
            "Page", [](test::Journey& journey) { journey.OpenIndexEntry("acyclovir, s"); },
            kViewContentPage,
            [](test::Journey& journey) -> const QWidget* { return journey.Nav().Html(); }},
        ButtonsOnView{"Tree", [](test::Journey& journey) { journey.OpenIndexEntry("aminop"); },
                      kViewTableTree,
                      [](test::Journey& journey) -> const QWidget* {
                          return journey.Nav().Find<TableTreeView>();
                      }},
        ButtonsOnView{"Grid",
                      [](test::Journey& journey) {
                          journey.OpenIndexEntry("activity spectra, antib");
                          auto* tree = journey.Nav().Find<CrossReferenceTreeView>();
                          QTreeWidget& control = tree->Tree();
                          // On the label of "Compare All": beside it a press does nothing.
                          journey.Click(control.viewport(),
                                        control.visualItemRect(control.topLevelItem(0)).topLeft() +
                                            QPoint(25, 5));
                      },
                      kViewCrossReference,
                      [](test::Journey& journey) -> const QWidget* {
                          return journey.Nav().Find<CrossReferenceView>();
                      }},
        ButtonsOnView{"Index",
                      [](test::Journey& journey) { journey.Key(Qt::Key_F, Qt::ControlModifier); },
                      kViewIndex,
                      [](test::Journey& journey) -> const QWidget* {
                          return journey.Nav().Find<IndexView>();
                      }}),
    [](const ::testing::TestParamInfo<ButtonsOnView>& info) {
        return std::string(info.param.name);
    });

TEST(MouseButtonsJourney, ADoubleClickStepsTwice) {
    test::Journey journey;
    journey.OpenIndexEntry("acyclovir, s");
    journey.OpenIndexEntry("aminop");
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewTableTree);
    const QWidget* tree = journey.Nav().Find<TableTreeView>();
    // Tree, index, page: two steps for the two clicks, not three.
    QTest::mouseDClick(tree->window()->windowHandle(), Qt::BackButton, Qt::NoModifier,
                       tree->mapTo(tree->window(), tree->rect().center()));
    EXPECT_EQ(journey.Nav().CurrentViewCode(), kViewContentPage);
}

}  // namespace
}  // namespace vg
