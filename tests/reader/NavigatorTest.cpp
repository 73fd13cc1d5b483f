#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "pages/ContentPage.h"
#include "platform/ControlId.h"
#include "platform/InputPanel.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "resources/MenuDefinition.h"
#include "support/Fixtures.h"
#include "support/ReaderFixture.h"
#include "support/ReaderHandbook.h"
#include "text/LinkAddress.h"
#include "views/bottombar/BottomBar.h"
#include "views/bottombar/ComboPopup.h"
#include "views/common/SharedFonts.h"
#include "views/common/TitleStrip.h"
#include "views/history/HistoryView.h"
#include "views/home/GroupsView.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"
#include "views/intro/IntroScreen.h"
#include "views/tree/TableTreeView.h"
#include "views/tree/TreeControl.h"

namespace vg {
namespace {

class NavigatorTest : public ::testing::Test {
  protected:
    void SetUp() override { reader_.Start(); }

    Navigator& nav() { return reader_.navigator(); }
    History& history() { return nav().History()->Model(); }
    // Reads the last entry without a check for an empty history. That holds because Start has
    // already recorded the home page.
    std::string NewestTitle() { return history().Entries().back().title; }

    test::ReaderFixture reader_;
};

TEST_F(NavigatorTest, StartShowsTheHomePage) {
    EXPECT_EQ(nav().CurrentViewCode(), kViewGroups);
    EXPECT_TRUE(nav().Find<GroupsView>()->isVisible());
    // The intro screen still exists after the start and is merely hidden, so Find can return it
    // here.
    EXPECT_FALSE(nav().Find<IntroScreen>()->isVisible());
    EXPECT_EQ(NewestTitle(), "Home");
    EXPECT_EQ(reader_.program().startupStage, kStageViewsReady);
    EXPECT_TRUE(nav().IsReady());
}

TEST_F(NavigatorTest, LinksShowTheirPagesAndRecordTheirPlaces) {
    // One link with the view, the title and the history entry's tableField it must lead to.
    struct Case {
        const char* link;
        int view;
        const char* title;
        int historyField;
    };
    const Case cases[] = {
        {"L040001", kViewContentPage, "Antimicrobial Agents: Penicillins", test::kAgentsField},
        {"L040003", kViewContentPage, "Antimicrobial Agents: Cephalosporins", test::kAgentsField},
        {"L020000", kViewPlainText, "Credits", test::kCreditsField},
        {"L0a0001", kViewPlacesList, "Streptococci", test::kPlacesField},
        {"L040004", kViewPlainText, "Credits",
         test::kCreditsField},  // direct link: only the target
        {"L090001", kViewContentPage, "Antimicrobial Agents: Penicillins",
         test::kAgentsField},  // index entry
        {"L130000", kViewBuiltinPage, "About the Vantrel Guide", 19},
        {"L000000", kViewGroups, "Home", 0},
    };
    for (const Case& c : cases) {
        nav().FollowLink("L050000");  // start each case from another page
        // Counted after the step to L050000, so that the one further entry can only come from the
        // link under test.
        const int before = history().EntryCount();
        nav().FollowLink(c.link);
        EXPECT_EQ(nav().CurrentViewCode(), c.view) << c.link;
        EXPECT_EQ(NewestTitle(), c.title) << c.link;
        EXPECT_EQ(history().Entries().back().tableField, c.historyField) << c.link;
        // The eight cases add two entries each to the Home entry, which would make 17 in all. Once
        // the history holds kCapacity entries, its count no longer grows.
        EXPECT_EQ(history().EntryCount(), std::min(before + 1, History::kCapacity)) << c.link;
        // In these cases each page other than the home page uses the HTML view, so its visibility
        // follows from the view code.
        EXPECT_EQ(nav().Html()->isVisible(), c.view != kViewGroups) << c.link;
        EXPECT_TRUE(nav().IsReady());
    }
}

TEST_F(NavigatorTest, FollowLinkReadsSevenCharactersAndTheAnchor) {
    nav().FollowLink("L05000");  // too short: ignored
    EXPECT_EQ(nav().CurrentViewCode(), kViewGroups);
    nav().FollowLink("L050000");
    // A link without "#" gives no anchor at all, which the history keeps apart from the empty
    // anchor of the next link.
    EXPECT_EQ(history().Entries().back().anchor, std::nullopt);
    nav().FollowLink("L050000#");  // "#" with nothing after it: an empty anchor, another place
    EXPECT_EQ(history().Entries().back().anchor, std::optional<std::string>(""));
    nav().FollowLink("L050000#end");
    EXPECT_EQ(history().Entries().back().anchor, "end");
    // The anchor lies further down a page longer than the view, so reaching it must move the
    // scroll bar away from 0.
    EXPECT_GT(nav().Html()->Viewer()->verticalScrollBar()->value(), 0);
}

TEST_F(NavigatorTest, AContentPageFillsTheJumpListWithTheSectionsItAnchored) {
    nav().FollowLink("L040001");  // Penicillin G: Spectrum and Comments, the Dose between empty
    const ComboPopup& jumpList = nav().Bar()->JumpList();
    ASSERT_EQ(jumpList.EntryCount(), 3);  // one more than the sections, as the list counts
    // Counts the rows in the list widget itself, since EntryCount gives 3 for two rows.
    auto* rows = FindControl<QListWidget>(&jumpList, ComboPopup::kListId);
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(rows->item(0)->text(), "Spectrum");
    EXPECT_EQ(rows->item(1)->text(), "Comments");
}

TEST_F(NavigatorTest, TappingALinkFollowsItAndBackReturns) {
    nav().FollowLink("L040003");  // Cefazolin, whose comments link to Penicillin G's dose
    HtmlViewer* viewer = nav().Html()->Viewer();
    QTextCursor cursor(viewer->document());
    // Looks through each text fragment for the one carrying the link and puts the cursor at its
    // start. If none matches, the position stays 0 and the assertion after the loop ends the test
    // before a click goes astray.
    for (QTextBlock block = viewer->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorHref() == "L040001#1")
                cursor.setPosition(fragment.fragment().position());
    ASSERT_GT(cursor.position(), 0);
    viewer->setTextCursor(cursor);
    // Scrolling has to come before the point is worked out, because cursorRect gives viewport
    // coordinates that change with the scroll position.
    viewer->ensureCursorVisible();
    // The cursor stands at the left edge of the link's first character, and three pixels to the
    // right put the click inside it.
    const QPoint at = viewer->cursorRect(cursor).center() + QPoint(3, 0);
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(nav().Find<ContentPage>()->Title(), "Antimicrobial Agents: Penicillins");
    EXPECT_EQ(history().Entries().back().anchor, "1");

    // Back must return to the page the tap left, even though both pages use the same view.
    reader_.window().OnCommand(kCmdBack);
    EXPECT_EQ(nav().Find<ContentPage>()->Title(), "Antimicrobial Agents: Cephalosporins:");
    EXPECT_EQ(nav().CurrentViewCode(), kViewContentPage);
}

TEST_F(NavigatorTest, NavigationsStartedDuringANavigationAreIgnored) {
    nav().FollowLink("L020000");  // the HTML view is made with its first page
    int attempts = 0;
    QObject::connect(nav().Html()->Viewer(), &QTextEdit::textChanged, [&] {
        ++attempts;
        reader_.navigator().FollowLink("L020000");
    });
    nav().FollowLink("L040001");
    EXPECT_GT(attempts, 0);
    EXPECT_EQ(nav().CurrentViewCode(), kViewContentPage);
    EXPECT_EQ(NewestTitle(), "Antimicrobial Agents: Penicillins");
    EXPECT_EQ(nav().Find<ContentPage>()->Title(), "Antimicrobial Agents: Penicillins");
}

// Back must not "return" to the page already on screen: a page whose view the reader lacks
// records nothing either.
TEST_F(NavigatorTest, ADirectLinkTooShortToReadShowsAndRecordsNothing) {
    nav().FollowLink("L040001");
    const int entries = history().EntryCount();
    nav().FollowLink("L010003");  // a direct link too short to read is ignored
    EXPECT_EQ(history().EntryCount(), entries);
    EXPECT_EQ(nav().CurrentViewCode(), kViewContentPage);
}

TEST_F(NavigatorTest, RefitWithoutAnInputPanelChangeDoesNothing) {
    // Hidden by hand as a marker: the panel has not changed since the last arrangement, so the
    // refit must leave even this view hidden.
    nav().Find<GroupsView>()->hide();
    nav().Arrange(kArrangeRefit);
    EXPECT_FALSE(nav().Find<GroupsView>()->isVisible());
}

TEST_F(NavigatorTest, InputPanelShrinksTheViewRectangle) {
    nav().FollowLink("L020000");
    InputPanel* panel = reader_.window().Panel();
    panel->Show();
    EXPECT_TRUE(nav().SipState());
    // The open panel takes 80 rows from the view, as 268 - 80 = 188. The HTML view follows the
    // rectangle down and back up again.
    EXPECT_EQ(reader_.program().viewRect, QRect(0, 0, 240, 188));
    EXPECT_EQ(nav().Html()->geometry(), QRect(0, 0, 240, 188));
    EXPECT_EQ(nav().CurrentViewCode(), kViewPlainText);
    panel->Hide();
    EXPECT_EQ(nav().Html()->geometry(), QRect(0, 0, 240, 268));
}

TEST_F(NavigatorTest, FontSizeReachesTheHtmlView) {
    // Chosen before the HTML view is made, the size applies as it is made.
    nav().SetFontSize(1);
    EXPECT_EQ(nav().Html(), nullptr);
    nav().FollowLink("L020000");
    EXPECT_EQ(nav().Html()->Viewer()->ZoomLevel(), 3);
    nav().SetFontSize(7);  // any other value means medium
    EXPECT_EQ(reader_.program().settings.fontSize, 0);
    EXPECT_EQ(nav().Html()->Viewer()->ZoomLevel(), 2);
}

// A tree made after the display size changed shows its entries in the content font of that
// size, as a tree made at start and told of the change does.
TEST_F(NavigatorTest, AViewMadeAfterAFontSizeChangeShowsThatSize) {
    nav().SetFontSize(1);
    ASSERT_EQ(nav().Find<TableTreeView>(), nullptr);
    nav().FollowLink(MakeLinkAddress(test::kGroupsField, 0));
    ASSERT_EQ(nav().CurrentViewCode(), kViewTableTree);
    const QFont& content = reader_.program().fonts.ContentFont();
    EXPECT_EQ(content.pixelSize(), MakeCellFont(18).pixelSize());
    EXPECT_EQ(nav().Find<TableTreeView>()->Tree().font(), content);
}

TEST(NavigatorLoops, ADirectLinkToItselfEndsWithoutShowingAnything) {
    HandbookModel handbook = test::ReaderHandbook();
    // Makes the direct link in the row that L040004 names point back to L040004. Following it from
    // target to target would go on for ever, so the navigator has to give up by itself.
    handbook.pages[2].tables[1].rows[3][2] = test::Txt("L040004");
    test::ReaderFixture reader(handbook);
    reader.Start();
    reader.navigator().FollowLink("L040004");
    // Giving up must also release the navigator, or each later link would be ignored as if a
    // navigation were still running.
    EXPECT_TRUE(reader.navigator().IsReady());
    EXPECT_EQ(reader.navigator().CurrentViewCode(), kViewGroups);
    reader.navigator().FollowLink("L020000");  // and the reader goes on working
    EXPECT_EQ(reader.navigator().CurrentViewCode(), kViewPlainText);
}

TEST(NavigatorStart, AnInputPanelChangeBeforeTheViewsExistArrangesNothing) {
    test::ReaderFixture reader;
    ASSERT_TRUE(reader.Create());
    EXPECT_EQ(reader.program().startupStage, kStageIntro);
    // The reader is still at the intro stage, so the open panel must not cut the rectangle from
    // 268 to 188 rows as it does after the start.
    reader.window().Panel()->Show();
    EXPECT_FALSE(reader.navigator().SipState());
    EXPECT_EQ(reader.program().viewRect.height(), 268);
}

}  // namespace
}  // namespace vg
