#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/TabOrder.h"

namespace vg {
namespace {

// A view of two boxes, made inside `window`, whose names tell them apart.
QWidget* MakeView(QWidget& window, const QString& name) {
    auto* view = new QWidget(&window);
    view->setObjectName(name);
    for (const char* part : {"1", "2"}) {
        auto* box = new QLineEdit(view);
        box->setObjectName(name + QLatin1String(part));
    }
    return view;
}

// The names of the boxes the Tab key reaches from the first one, in order, until it comes round.
std::vector<QString> TabWalk(QWidget& window, QWidget* first) {
    first->setFocus();
    std::vector<QString> walk;
    do {
        walk.push_back(QApplication::focusWidget()->objectName());
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && walk.size() < 10);
    return walk;
}

TEST(TabOrder, AViewMadeLateIsPutBetweenTheViewsAroundIt) {
    QWidget window;
    QWidget* above = MakeView(window, QStringLiteral("a"));
    MakeView(window, QStringLiteral("c"));
    // Made last, so Qt chains it after `below`.
    QWidget* late = MakeView(window, QStringLiteral("b"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::vector<QString> asMade = {"a1", "a2", "c1", "c2", "b1", "b2"};
    EXPECT_EQ(TabWalk(window, TabStops(*above).front()), asMade);

    PlaceInTabOrder(TabStops(*late), TabStops(*above).back());
    const std::vector<QString> placed = {"a1", "a2", "b1", "b2", "c1", "c2"};
    EXPECT_EQ(TabWalk(window, TabStops(*above).front()), placed);
}

TEST(TabOrder, ControlsThatTakeNoFocusAreNoStops) {
    QWidget window;
    QWidget* view = MakeView(window, QStringLiteral("a"));
    view->findChild<QLineEdit*>(QStringLiteral("a1"))->setFocusPolicy(Qt::NoFocus);
    const std::vector<QWidget*> stops = TabStops(*view);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops.front()->objectName(), "a2");
}

}  // namespace
}  // namespace vg
