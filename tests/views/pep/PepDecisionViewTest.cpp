#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "database/PageKind.h"
#include "models/PepDecision.h"
#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/PepHandbook.h"
#include "support/ReaderFixture.h"
#include "views/common/TitleStrip.h"
#include "views/history/HistoryView.h"
#include "views/html/HtmlViewer.h"
#include "views/pep/PepDecisionView.h"

namespace vg {
namespace {

class PepDecisionViewTest : public ::testing::Test {
  protected:
    PepDecisionViewTest() : reader_(test::PepHandbook()) {}
    // The order matters: the reader is started and its window shown before the link opens the
    // tool, so each test begins with the tool as the current view.
    void SetUp() override {
        reader_.Start();
        reader_.window().show();
        nav().FollowLink("L010000");
    }

    Navigator& nav() { return reader_.navigator(); }
    PepDecisionView& view() { return *nav().Find<PepDecisionView>(); }
    // Looked up by id in the current view; the layout test asserts that it is found before using
    // it.
    HtmlViewer* Viewer() { return FindControl<HtmlViewer>(&view(), PepDecisionView::kViewerId); }

    test::ReaderFixture reader_;
};

TEST_F(PepDecisionViewTest, ShowsTheToolBelowItsTitle) {
    EXPECT_EQ(nav().CurrentViewCode(), kViewPepDecision);
    EXPECT_EQ(view().objectName(), "t_dt");
    const QRect client = view().rect();
    auto* title = FindControl<TitleStrip>(&view(), PepDecisionView::kTitleId);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Text(), "HIV Post-Exposure Prophylaxis");
    // One pixel outside the view on the left, top and right. The strip ends at -1 + 18 = 17, where
    // the viewer begins.
    EXPECT_EQ(title->geometry(), QRect(-1, -1, client.width() + 2, 18));
    ASSERT_TRUE(Viewer());
    // Leaves 17 pixels above for the title and 22 below for the button, which starts 20 pixels
    // from the bottom.
    EXPECT_EQ(Viewer()->geometry(), QRect(0, 17, client.width(), client.height() - 22 - 17));
    auto* button = FindControl<QPushButton>(&view(), PepDecisionView::kNewEvaluationId);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->geometry(), QRect(70, client.height() - 20, 100, 19));
    EXPECT_EQ(button->text(), "New evaluation");
    EXPECT_NE(Viewer()->Source().indexOf("PEP Recommendation:"), -1);
    EXPECT_EQ(reader_.navigator().History()->Model().Entries().back().title,
              "HIV Post-Exposure Prophylaxis");
}

TEST_F(PepDecisionViewTest, ATapRecomposesAndNewEvaluationStartsOver) {
    view().Tap("2000000");
    view().Tap("2000");
    // The anchor moves with the dialogue: after these two taps it marks the next question.
    EXPECT_NE(Viewer()->Source().indexOf("<A NAME=\"jump here\">How deep?</A>"), -1);
    view().Tap("1004001");
    view().Tap("1007001");
    EXPECT_NE(Viewer()->Source().indexOf("Rec 2-2"), -1);
    QTest::mouseClick(FindControl<QPushButton>(&view(), PepDecisionView::kNewEvaluationId),
                      Qt::LeftButton);
    // Starting over removes the recommendation from the page and also resets the model, where -1
    // means that no question is active.
    EXPECT_EQ(Viewer()->Source().indexOf("Rec 2-2"), -1);
    EXPECT_EQ(view().Model().ActiveQuestion(), -1);
}

TEST_F(PepDecisionViewTest, ALinkAddressLeavesTheTool) {
    view().Tap("2000000");
    view().Tap("1004004");
    view().Tap("1007000");
    // The earlier taps stay within the tool; this address is a handbook link, so it goes on to the
    // navigator and another view becomes current.
    view().Tap("L0a0000");
    EXPECT_EQ(nav().CurrentViewCode(), kViewPlainText);
}

TEST_F(PepDecisionViewTest, ZoomFollowsTheFontSize) {
    nav().SetFontSize(1);
    // Both checks fit a zoom of font size plus 2: 1 gives 3 and -1 gives 1.
    EXPECT_EQ(Viewer()->ZoomLevel(), 3);
    nav().SetFontSize(-1);
    EXPECT_EQ(Viewer()->ZoomLevel(), 1);
}

TEST(PepDecisionViewTitle, APressOnTheTitleOpensItToItsWrappedHeightUntilReleased) {
    HandbookModel handbook = test::PepHandbook();
    for (PageModel& page : handbook.pages)
        if (page.kind == kPepPage)
            page.title =
                "HIV Post-Exposure Prophylaxis after an Occupational Exposure to Blood or Other "
                "Body Fluids";
    test::ReaderFixture reader(handbook);
    reader.Start();
    reader.window().show();
    reader.navigator().FollowLink("L010000");
    auto& view = *reader.navigator().Find<PepDecisionView>();
    auto* title = FindControl<TitleStrip>(&view, PepDecisionView::kTitleId);
    ASSERT_TRUE(title);
    const int lineHeight = QFontMetrics(reader.program().fonts.SmallFont()).height();

    // Below the strip a press opens nothing.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(120, 30));
    EXPECT_EQ(title->height(), 18);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(120, 30));

    // On the strip itself, anywhere along it: the whole title shows, over the page.
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(230, 8));
    EXPECT_GE(title->height(), 2 * lineHeight);
    EXPECT_EQ(title->geometry().topLeft(), QPoint(-1, -1));
    EXPECT_EQ(title->width(), view.width() + 2);
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(230, 8));
    EXPECT_EQ(title->height(), 18);
}

}  // namespace
}  // namespace vg
