#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include "database/ColumnType.h"
#include "models/History.h"
#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/Fixtures.h"
#include "support/ReaderFixture.h"
#include "support/ReaderHandbook.h"
#include "views/bottombar/BottomBar.h"
#include "views/bottombar/ComboPopup.h"
#include "views/history/HistoryView.h"
#include "views/html/HtmlViewer.h"
#include "views/treehtml/TreeHtmlView.h"

namespace vg {
namespace {

using test::MakeTable;
using test::Num;
using test::Txt;

// The reader's handbook with a tree with a pane after its pages: tables 13-15.
constexpr int kGroupsField = 14;
// The page's three tables take fields 14, 15 and 16. The links used below carry the same numbers
// in hex: 0e is 14 and 10 is 16.
constexpr int kOrganismsField = 16;

// The page is appended last, so its field numbers depend on how many tables come before it. Adding
// a table to the shared handbook shifts them, and the constants and links here must follow.
HandbookModel HandbookWithPathogens() {
    HandbookModel handbook = test::ReaderHandbook();
    PageModel pathogens{"Pathogen-Directed Therapy", 1000, {}};
    // The leading numbers repeat the keys of the levels above: 1, 2 puts Pneumococcus under
    // Gram-positive, then Streptococci. Its therapy and links are left empty, while the first
    // record has a text in each column.
    TableModel organisms = MakeTable(
        "P_03", {kUInt16, kUInt16, kUInt16, kText, kText, kText, kText},
        {{Num(1), Num(1), Num(1), Txt("MSSA"), Txt("notes a"), Txt("therapy a"),
          Txt("<A HREF='L020000'>credits</A> <A HREF='L0300'>short</A>")},
         {Num(1), Num(2), Num(2), Txt("Pneumococcus"), Txt("notes p"), Txt(""), Txt("")}});
    // One label for each text column, in column order. The first belongs to the name shown in the
    // tree, the other three become the pane's sections.
    organisms.labels = "Organism|Notes|Therapy|Links";
    pathogens.tables = {
        MakeTable("P_01", {kUInt16, kText},
                  {{Num(1), Txt("Gram-positive")}, {Num(2), Txt("Anaerobes")}}),
        MakeTable("P_02", {kUInt16, kUInt16, kText},
                  {{Num(1), Num(1), Txt("Staphylococci")}, {Num(1), Num(2), Txt("Streptococci")}}),
        organisms};
    handbook.pages.push_back(pathogens);
    return handbook;
}

class TreeHtmlViewTest : public ::testing::Test {
  protected:
    void SetUp() override { reader_.Start(); }

    Navigator& nav() { return reader_.navigator(); }
    TreeHtmlView& view() { return *nav().Find<TreeHtmlView>(); }
    TreeControl& tree() { return view().Tree(); }
    History& history() { return nav().History()->Model(); }
    // A child has a valid position only while its parents are open, so the tests tap from the top
    // level down.
    void Tap(QTreeWidgetItem* item) {
        const QPoint at = tree().visualItemRect(item).topLeft() + QPoint(25, 5);
        QTest::mousePress(tree().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree().viewport(), Qt::LeftButton, {}, at);
    }
    // Plain text without the markup, so the tests compare what a reader would see.
    QString PaneText() { return view().Pane().toPlainText(); }

    test::ReaderFixture reader_{HandbookWithPathogens()};
};

TEST_F(TreeHtmlViewTest, ARecordChosenInTheTreeShowsItsSectionsInThePane) {
    nav().FollowLink("L0e0000");
    QSignalSpy sections(&view(), &TreeHtmlView::sectionsChanged);
    EXPECT_EQ(nav().CurrentViewCode(), kViewTreeHtml);
    EXPECT_TRUE(view().isVisible());
    EXPECT_EQ(history().Entries().back().title, "Pathogen-Directed Therapy");

    QTreeWidgetItem* group = tree().topLevelItem(0);
    Tap(group);
    EXPECT_TRUE(group->isExpanded());
    EXPECT_TRUE(PaneText().isEmpty());  // an item with children leaves the pane empty
    EXPECT_EQ(history().Entries().back().title, "Pathogen-Directed: Gram-positive");

    Tap(group->child(0));
    Tap(group->child(0)->child(0));
    EXPECT_TRUE(PaneText().contains("notes a"));
    EXPECT_TRUE(PaneText().contains("Therapy:"));
    EXPECT_EQ(history().Entries().back().title, "Pathogen-Directed: MSSA");
    EXPECT_EQ(history().Entries().back().tableField, kOrganismsField);
    ASSERT_FALSE(sections.isEmpty());
    EXPECT_EQ(sections.last().at(0).value<std::vector<std::string>>(),
              (std::vector<std::string>{"Notes", "Therapy", "Links"}));
}

TEST_F(TreeHtmlViewTest, ALinkToARecordOpensItsPathAndRecordsOneEntry) {
    nav().FollowLink("L0e0000");
    const int entries = history().EntryCount();
    nav().FollowLink("L100002#0");
    ASSERT_NE(tree().SelectedItem(), nullptr);
    EXPECT_EQ(tree().SelectedItem()->text(0), "Pneumococcus");
    EXPECT_TRUE(PaneText().contains("notes p"));
    // The link opens the whole path down to the record, but only the record itself is recorded.
    EXPECT_EQ(history().EntryCount(), entries + 1);
    EXPECT_EQ(history().Entries().back().title, "Pathogen-Directed: Pneumococcus");
}

TEST_F(TreeHtmlViewTest, TheJumpListHoldsTheRecordsSectionsAndScrollsThePane) {
    nav().FollowLink("L100001");
    EXPECT_TRUE(nav().Bar()->isVisible());
    // One entry more than the sections: the jump list counts from 1.
    EXPECT_EQ(nav().Bar()->JumpList().EntryCount(), 4);
    // Emitted on the bar directly, in place of a choice from the popup. The pane starts at the
    // top, so a scroll value above 0 shows that it jumped.
    emit nav().Bar()->jumpChosen("2");
    EXPECT_GT(view().Pane().verticalScrollBar()->value(), 0);
    nav().FollowLink("L020000");
    // The entries belong to the record shown, so they go when another page opens.
    EXPECT_EQ(nav().Bar()->JumpList().EntryCount(), 0);
}

TEST_F(TreeHtmlViewTest, HidingClosesTheBranchAndEmptiesThePane) {
    nav().FollowLink("L100001");
    EXPECT_TRUE(PaneText().contains("notes a"));
    nav().FollowLink("L020000");
    EXPECT_FALSE(view().isVisible());
    // The view is only hidden and can still be queried.
    EXPECT_TRUE(PaneText().isEmpty());
    EXPECT_FALSE(tree().topLevelItem(0)->isExpanded());
}

TEST_F(TreeHtmlViewTest, APaneLinkHidesTheViewAndOneThatShowsNothingShowsItAgain) {
    nav().FollowLink("L100001");
    // This address opens no page, so the view must end up visible; the next one opens a page and
    // the view stays hidden.
    emit view().Pane().hotspot("L0300");
    EXPECT_TRUE(view().isVisible());
    emit view().Pane().hotspot("L020000");
    EXPECT_FALSE(view().isVisible());
    EXPECT_EQ(nav().CurrentViewCode(), kViewPlainText);
}

TEST_F(TreeHtmlViewTest, TheDividerSplitsTheHeightAndIsDraggedWithinRange) {
    nav().FollowLink("L0e0000");
    const int available = view().height() - 17;
    // The strip between tree and pane is 16 pixels high. The tree gives up 7.5 of them from its
    // share, and the cast drops the fraction.
    const int treeHeight = static_cast<int>(available * view().DividerRatio() - 7.5f);
    EXPECT_EQ(tree().geometry(), QRect(0, 17, view().width(), treeHeight));
    EXPECT_EQ(view().Pane().geometry().top(), 17 + treeHeight + 16);

    const int stripY = 17 + treeHeight + 5;
    QTest::mousePress(&view(), Qt::LeftButton, {}, QPoint(100, stripY));
    // A drag step: no button changes, but the left one is held. The target is the view's bottom
    // edge, far beyond the range, so the ratio stops at 0.75.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, view().height()),
                     QPointF(100, view().height()), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&view(), &move);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, QPoint(100, view().height()));
    EXPECT_FLOAT_EQ(view().DividerRatio(), 0.75f);

    QTest::mousePress(&view(), Qt::LeftButton, {}, QPoint(230, stripY));
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, QPoint(230, stripY));
    // A press and release without a move in between takes the ratio from 0.75 to 0.25.
    EXPECT_FLOAT_EQ(view().DividerRatio(), 0.25f);

    // Closing the reader is what carries the ratio over to the settings, so it comes before the
    // check.
    reader_.Close();
    EXPECT_FLOAT_EQ(reader_.program().settings.dividerRatio, 0.25f);
}

// The same reader on screen, with input delivered through its window as a person gives it.
class TreeHtmlOnScreenTest : public TreeHtmlViewTest {
  protected:
    void SetUp() override {
        TreeHtmlViewTest::SetUp();
        reader_.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader_.window()));
    }
    QWindow& window() { return *reader_.window().windowHandle(); }
    QPoint InWindow(const QWidget* widget, QPoint at) {
        return widget->mapTo(&reader_.window(), at);
    }
    // A tap on the middle of a word of the pane.
    void TapPaneWord(const QString& word) {
        const QTextCursor found = view().Pane().document()->find(word);
        ASSERT_FALSE(found.isNull()) << word.toStdString();
        QTextCursor inside(view().Pane().document());
        inside.setPosition(found.selectionStart() + 1);
        const QPoint at = view().Pane().cursorRect(inside).center();
        QTest::mouseClick(&window(), Qt::LeftButton, {}, InWindow(view().Pane().viewport(), at));
    }
    std::string Chosen() {
        QTreeWidgetItem* item = tree().SelectedItem();
        return item ? item->text(0).toStdString() : "nothing";
    }
};

TEST_F(TreeHtmlOnScreenTest, TheInputPanelOpeningAndClosingKeepsTheChosenRecord) {
    nav().FollowLink("L100001");
    ASSERT_EQ(Chosen(), "MSSA");
    for (bool open : {true, false}) {
        QTest::keyClick(&window(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(nav().SipState(), open);
        EXPECT_EQ(Chosen(), "MSSA");
        EXPECT_TRUE(PaneText().contains("notes a"));
        EXPECT_EQ(view().geometry(), reader_.program().viewRect);
    }
}

TEST_F(TreeHtmlOnScreenTest, APaneLinkThatLeadsNowhereKeepsTheReadersPlace) {
    nav().FollowLink("L100001");
    const int entries = history().EntryCount();
    // The links are at the end of the record: a tap on its text, then End, brings them in.
    QTest::mouseClick(&window(), Qt::LeftButton, {}, InWindow(view().Pane().viewport(), {150, 5}));
    QTest::keyClick(&window(), Qt::Key_End);
    TapPaneWord("short");  // a link address too short to name a place
    EXPECT_TRUE(view().isVisible());
    EXPECT_EQ(Chosen(), "MSSA");
    EXPECT_TRUE(tree().topLevelItem(0)->isExpanded());
    EXPECT_TRUE(PaneText().contains("notes a"));
    EXPECT_EQ(history().EntryCount(), entries);
    TapPaneWord("credits");  // and one that leads on
    EXPECT_FALSE(view().isVisible());
    EXPECT_EQ(nav().CurrentViewCode(), kViewPlainText);
}

// With no labelled section there is nothing to jump to: a tap on "Jump to:" opens no empty
// list over the record.
TEST(TreeHtmlJumpList, ARecordWithoutLabelledSectionsOpensNoList) {
    HandbookModel handbook = HandbookWithPathogens();
    handbook.pages.back().tables.back().labels = "Organism|||";
    test::ReaderFixture reader(handbook);
    reader.Start();
    reader.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader.window()));
    reader.navigator().FollowLink("L100001");
    BottomBar& bar = *reader.navigator().Bar();
    ASSERT_TRUE(bar.isVisible());
    auto* jump = FindControl<QWidget>(&bar, BottomBar::kJumpLabelId);
    QTest::mouseClick(reader.window().windowHandle(), Qt::LeftButton, {},
                      jump->mapTo(&reader.window(), jump->rect().center()));
    EXPECT_FALSE(bar.JumpList().isVisible());
}

// Past the end of its range and back: the strip follows the pointer again where it was grabbed.
TEST_F(TreeHtmlOnScreenTest, TheDividerFollowsThePointerBackFromItsLimit) {
    nav().FollowLink("L0e0000");
    const int grabbed = view().Pane().geometry().top() - 16 + 5;
    QTest::mousePress(&window(), Qt::LeftButton, {}, InWindow(&view(), {100, grabbed}));
    QTest::mouseMove(&window(), InWindow(&view(), {100, view().height() - 1}));
    EXPECT_FLOAT_EQ(view().DividerRatio(), 0.75f);
    QTest::mouseMove(&window(), InWindow(&view(), {100, grabbed + 20}));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, InWindow(&view(), {100, grabbed + 20}));
    // Within the pixel the ratio's rounding may take.
    EXPECT_NEAR(view().Pane().geometry().top() - 16 + 5, grabbed + 20, 1);
}

// In a desktop-wide window the divider spans the view, drags anywhere left of its buttons, and
// the buttons end it at the right as on the handheld.
TEST_F(TreeHtmlOnScreenTest, AWideDividerKeepsItsButtonsAtItsRightEnd) {
    window().resize(1024, 768);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader_.window().width() == 1024; }));
    nav().FollowLink("L0e0000");
    const auto* strip = FindControl<QLabel>(&view(), TreeHtmlView::kDividerId);
    ASSERT_EQ(strip->width(), 1024);
    EXPECT_EQ(strip->pixmap().deviceIndependentSize().toSize(), strip->size());
    const struct {
        int x;
        float ratio;
    } presets[] = {{1024 - 45, 0.75f}, {1024 - 29, 0.5f}, {1024 - 3, 0.25f}};
    for (const auto& preset : presets) {
        const QPoint at = InWindow(&view(), {preset.x, strip->geometry().center().y()});
        QTest::mouseClick(&window(), Qt::LeftButton, {}, at);
        EXPECT_FLOAT_EQ(view().DividerRatio(), preset.ratio) << preset.x;
    }
    // A drag from the middle of the strip, where on the handheld the buttons would be.
    const int top = FindControl<QLabel>(&view(), TreeHtmlView::kDividerId)->y();
    QTest::mousePress(&window(), Qt::LeftButton, {}, InWindow(&view(), {600, top + 5}));
    QTest::mouseMove(&window(), InWindow(&view(), {600, top + 105}));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, InWindow(&view(), {600, top + 105}));
    EXPECT_NEAR(FindControl<QLabel>(&view(), TreeHtmlView::kDividerId)->y(), top + 100, 1);
    EXPECT_GT(view().DividerRatio(), 0.25f);
}

}  // namespace
}  // namespace vg
