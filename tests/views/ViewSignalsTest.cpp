// The views on their own, with a stand-in for the navigator that records what they tell it:
// no view calls up into the reader.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/Screen.h"
#include "support/TempDir.h"
#include "views/history/HistoryView.h"
#include "views/home/GroupsView.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"
#include "views/intro/IntroScreen.h"

namespace vg {
namespace {

// What a navigator would be asked to do.
struct NavigatorStub {
    std::vector<std::string> links;
    std::vector<std::string> pages;
    std::vector<int> places;
    int introTicks = 0;
};

class ViewSignalsTest : public ::testing::Test {
  protected:
    // The view rectangle is set here because the views take their area from the context they are
    // given.
    ViewSignalsTest() : context_(Paths()) { context_.viewRect = ViewArea(); }

    ProgramPaths Paths() {
        ProgramPaths paths;
        paths.configDirectory = dir_.Path();
        return paths;
    }

    // Must stay declared before context_: members are built in this order, and Paths() reads dir_
    // while context_ is being built.
    test::TempDir dir_;
    ViewContext context_;
    // The connected lambdas write here through the fixture. The views are locals of the test
    // bodies and are gone before this is.
    NavigatorStub stub_;
};

// The point of the first fragment that links to `href`.
QPoint LinkPoint(HtmlViewer& viewer, const QString& href) {
    QTextCursor cursor(viewer.document());
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorHref() == href)
                cursor.setPosition(fragment.fragment().position());
    // The cursor's rectangle is a thin caret at the fragment's leading edge; three pixels to the
    // right lands inside its first character.
    return viewer.cursorRect(cursor).center() + QPoint(3, 0);
}

TEST_F(ViewSignalsTest, ALinkTapIsToldAsEightBitText) {
    HtmlView view(context_, nullptr, &context_.fonts.TitleFont());
    QObject::connect(&view, &HtmlView::linkFollowed,
                     [this](const std::string& link) { stub_.links.push_back(link); });
    view.SetPage("Title", "<HTML>Go <A HREF='L040001#caf\xC3\xA9'>there</A></HTML>");
    view.Show(1);
    QTest::mouseClick(view.Viewer()->viewport(), Qt::LeftButton, {},
                      LinkPoint(*view.Viewer(), QString::fromUtf8("L040001#caf\xC3\xA9")));
    EXPECT_EQ(stub_.links, std::vector<std::string>{"L040001#caf\xC3\xA9"});
}

TEST_F(ViewSignalsTest, TheHomePageRequestsPagesByName) {
    GroupsView view(context_, nullptr);
    QObject::connect(&view, &GroupsView::pageRequested,
                     [this](const std::string& name) { stub_.pages.push_back(name); });
    std::vector<QString> letters;
    QObject::connect(&view, &GroupsView::letterChosen,
                     [&letters](const QString& letter) { letters.push_back(letter); });
    view.Show(1);
    // The buttons are found by object name, which here is a number in text form.
    QTest::mouseClick(view.findChild<QWidget*>("2026"), Qt::LeftButton);  // quick reference
    QTest::mouseClick(view.findChild<QWidget*>("2000"), Qt::LeftButton);  // A
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 20));         // the title banner
    // Pages are compared in the order of the clicks. The letter between them is reported through
    // its own signal and must not appear here.
    EXPECT_EQ(stub_.pages, (std::vector<std::string>{"Menu_01", "Credits"}));
    EXPECT_EQ(letters, std::vector<QString>{"A"});
}

TEST_F(ViewSignalsTest, TheIntroScreenTellsWhenItsTimeIsUp) {
    IntroScreen view(context_, nullptr);
    QObject::connect(&view, &IntroScreen::timeUp, [this] { ++stub_.introTicks; });
    view.Show(1);
    // qWaitFor runs the event loop, without which no timer would fire. It returns at the first
    // tick and gives up after 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor([this] { return stub_.introTicks > 0; }, 5000));
    // Once hidden, the view may leave no timer running.
    view.Show(0);
    EXPECT_FALSE(view.TimerActive());
}

TEST_F(ViewSignalsTest, HistoryStepsAndButtonStatesAreTold) {
    HistoryView view(context_, nullptr);
    std::vector<HistoryButtons> buttons;
    QObject::connect(&view, &HistoryView::goToRequested, [this](const HistoryEntry& entry) {
        stub_.places.push_back(entry.tableField);
    });
    QObject::connect(&view, &HistoryView::buttonsChanged,
                     [&buttons](HistoryButtons state) { buttons.push_back(state); });
    // A named variable because each span only points at it; it has to outlive the calls.
    const std::uint16_t record = 0;
    view.Model().AddEntry("One", 1, std::span(&record, 1), std::nullopt);
    view.Model().AddEntry("Two", 2, std::span(&record, 1), std::nullopt);
    view.Model().StepBack();
    // Exactly one place, the 1 given with "One": stepping back asks for navigation, adding entries
    // does not.
    EXPECT_EQ(stub_.places, std::vector<int>{1});
    // back() on an empty vector is undefined, so the test stops here if nothing was reported.
    ASSERT_FALSE(buttons.empty());
    // Only the last state counts, the one on the older of two entries; earlier reports are not
    // compared.
    EXPECT_EQ(buttons.back(), (HistoryButtons{false, true, true}));
}

}  // namespace
}  // namespace vg
