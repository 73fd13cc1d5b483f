// The post-exposure prophylaxis tool: answers taken by taps, kept across Back and Forward.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include "journeys/Journey.h"
#include "models/PepDecision.h"
#include "platform/MenuBar.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "resources/MenuDefinition.h"
#include "views/html/HtmlViewer.h"
#include "views/pep/PepDecisionView.h"

namespace vg {
namespace {

// The links of the page in the order they stand, as the viewer lays them out.
std::vector<std::pair<QString, QPoint>> Links(const HtmlViewer& viewer) {
    std::vector<std::pair<QString, QPoint>> links;
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty()) continue;
            QTextCursor cursor(viewer.document());
            cursor.setPosition(fragment.position() + 1);
            links.emplace_back(href, viewer.cursorRect(cursor).center());
        }
    return links;
}

// Taps the first link in sight whose target `wanted` accepts; false when there is none. After
// a choice the page stands at the current question: the choices above it are out of sight.
bool TapLink(test::Journey& journey, const HtmlViewer& viewer,
             const std::function<bool(int code)>& wanted) {
    for (const auto& [href, at] : Links(viewer)) {
        if (!wanted(href.toInt()) || !viewer.viewport()->rect().contains(at)) continue;
        journey.Click(viewer.viewport(), at);
        return true;
    }
    return false;
}

TEST(PepJourney, BackAndForwardFindTheAnswersAsTheyWereLeft) {
    test::Journey journey;
    journey.Key(Qt::Key_F, Qt::ControlModifier);
    journey.Type("post-exp");
    journey.Key(Qt::Key_Return);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewPepDecision);
    auto* tool = journey.Nav().Find<PepDecisionView>();
    const HtmlViewer& viewer = *tool->Viewer();

    // Each question's first answers, down its tree, until the recommendation shows.
    const auto isAnswer = [](int code) { return code < PepDecision::kQuestionCode && code != 0; };
    ASSERT_TRUE(
        TapLink(journey, viewer, [](int code) { return code == PepDecision::kQuestionCode; }));
    for (int taps = 0; taps < 10 && tool->Model().ActiveQuestion() >= 0; ++taps)
        ASSERT_TRUE(TapLink(journey, viewer, isAnswer));
    const QString answered = viewer.toPlainText();
    ASSERT_EQ(tool->Model().ActiveQuestion(), -1);
    const QImage left = tool->grab().toImage();

    MenuBar& menu = *journey.Window().Menu();
    journey.Click(menu.Button(kCmdBack));
    ASSERT_NE(journey.Nav().CurrentViewCode(), kViewPepDecision);
    journey.Click(menu.Button(kCmdForward));
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewPepDecision);

    EXPECT_EQ(viewer.toPlainText(), answered);
    EXPECT_EQ(tool->grab().toImage(), left);
}

}  // namespace
}  // namespace vg
