// Every view laid out again for view rectangles from the handheld's up to a large desktop
// window: children stay inside, keep apart, reach the edges they reach on the handheld, show
// texts whole where there is room, and the view keeps what the person chose in it.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <map>

#include "authoring/HandbookSource.h"
#include "models/History.h"
#include "platform/ControlId.h"
#include "platform/Screen.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "resources/MenuDefinition.h"
#include "support/LayoutChecks.h"
#include "support/ReaderFixture.h"
#include "views/bookmarks/BookmarksPage.h"
#include "views/bottombar/BottomBar.h"
#include "views/bottombar/ComboPopup.h"
#include "views/checklist/FakeCheckListView.h"
#include "views/common/FocusRing.h"
#include "views/common/TitleStrip.h"
#include "views/crossreftree/CrossReferenceTreeView.h"
#include "views/duallist/DualList.h"
#include "views/edit/EditView.h"
#include "views/history/HistoryView.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"
#include "views/index/IndexView.h"
#include "views/key/KeyView.h"
#include "views/lists/FakeListView.h"
#include "views/notes/NoteForm.h"
#include "views/notes/NotesPage.h"
#include "views/search/SearchView.h"
#include "views/tree/TableTreeView.h"
#include "views/treehtml/TreeHtmlView.h"

namespace vg {
namespace {

const QSize kHandheld(240, 268);
const QSize kSizes[] = {{240, 268}, {241, 269}, {480, 614}, {1024, 742}, {1920, 1054}};
// A child whose edge lies this close to the view's edge on the handheld follows that edge.
constexpr int kEdgeReach = 5;

struct ViewCase {
    const char* name;
    const char* link;
    // The window the link's view shows in.
    std::function<QWidget*(Navigator&)> window;
    // Whether a tap on a row only selects it, so that the view has a choice to keep.
    bool tapRow = false;
    // What brings the view to what it shows for good, when that takes more than the link.
    std::function<void(QWidget*)> settle = nullptr;
};

template <class View>
ViewCase Case(const char* name, const char* link, bool tapRow = false) {
    return {name, link, [](Navigator& nav) -> QWidget* { return nav.Find<View>(); }, tapRow};
}

// The search view once its index is built, with the results of a query.
void SearchForPneumonia(QWidget* view) {
    auto& search = *static_cast<SearchView*>(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search.IndexReady(); }, 60000));
    search.SetQuery(QStringLiteral("pneumonia"));
    ASSERT_GT(search.Answer().hits.size(), 1u);
}

std::vector<ViewCase> Cases() {
    return {
        {"page", "L0b0002", [](Navigator& nav) -> QWidget* { return nav.Html(); }},
        Case<TableTreeView>("tree", "L070001"),
        Case<TreeHtmlView>("tree with pane", "L0e0001"),
        Case<CrossReferenceTreeView>("table tree", "L140000"),
        Case<IndexView>("index", "L310000"),
        Case<KeyView>("key", "L340000", true),
        Case<DualList>("dual list", "L2e0001", true),
        {"bookmarks", "L3c0000",
         [](Navigator& nav) -> QWidget* { return &nav.Find<BookmarksPage>()->Page(); }},
        {"notes", "L3d0000",
         [](Navigator& nav) -> QWidget* { return &nav.Find<NotesPage>()->Page(); }},
        {"note form", "L3e0001",
         [](Navigator& nav) -> QWidget* { return &nav.Find<NoteForm>()->Form(); }},
        {"search", "L3f0000", [](Navigator& nav) -> QWidget* { return nav.Find<SearchView>(); },
         false, SearchForPneumonia},
    };
}

// The children a person sees: the focus rings only outline the control they belong to.
std::vector<QWidget*> ShownChildren(QWidget* parent) {
    std::vector<QWidget*> shown;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(parent) && !dynamic_cast<FocusRing*>(child)) shown.push_back(child);
    return shown;
}

// How far a child reaches past each edge of its parent (positive: outside).
struct Overhang {
    int left, top, right, bottom;
};

Overhang OverhangOf(const QRect& child, const QSize& parent) {
    return {-child.left(), -child.top(), child.right() + 1 - parent.width(),
            child.bottom() + 1 - parent.height()};
}

// What one view shows and keeps, to be compared between layouts.
struct Snapshot {
    std::map<QWidget*, QRect> children;
    std::vector<std::pair<QWidget*, QWidget*>> overlapping;
    std::vector<QString> treeSelections;
    std::vector<int> listSelections;
    std::vector<int> documentRevisions;
};

Snapshot Take(QWidget* view) {
    Snapshot s;
    const std::vector<QWidget*> shown = ShownChildren(view);
    for (QWidget* child : shown) s.children[child] = child->geometry();
    for (QWidget* a : shown)
        for (QWidget* b : shown)
            if (a < b && a->geometry().intersects(b->geometry())) s.overlapping.push_back({a, b});
    for (QTreeWidget* tree : view->findChildren<QTreeWidget*>()) {
        const QList<QTreeWidgetItem*> chosen = tree->selectedItems();
        s.treeSelections.push_back(chosen.isEmpty() ? QString() : chosen.front()->text(0));
    }
    for (FakeListView* list : view->findChildren<FakeListView*>())
        s.listSelections.push_back(list->SelectedRow());
    for (HtmlViewer* viewer : view->findChildren<HtmlViewer*>())
        s.documentRevisions.push_back(viewer->document()->revision());
    return s;
}

// A tap, through the window, on the second row of the view's first list.
void TapSecondRow(QWidget* view) {
    auto* rows = view->findChild<FakeListView*>()->findChild<QListWidget*>();
    ASSERT_GE(rows->count(), 2);
    const QPoint at =
        rows->viewport()->mapTo(view->window(), rows->visualItemRect(rows->item(1)).center());
    QTest::mouseClick(view->window()->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_GE(view->findChild<FakeListView*>()->SelectedRow(), 1);
}

class ViewRectTest : public ::testing::TestWithParam<QSize> {
  protected:
    static void SetUpTestSuite() {
        reader_ = new test::ReaderFixture(ReadHandbookSource(VG_SAMPLE_SOURCE));
        reader_->Start();
        reader_->window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&reader_->window()));
    }
    static void TearDownTestSuite() {
        delete reader_;
        reader_ = nullptr;
    }

    // Gives the window room for a view `size` large above the menu bar, as a window manager
    // resizes it: the view on screen lays itself out again for it.
    static void Refit(QSize size) {
        const QSize window = size + QSize(0, kMenuBarHeight);
        reader_->window().windowHandle()->resize(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader_->window().size() == window; }));
        // What the new layout asked for (scroll bars, list rows) is done before anyone looks.
        QCoreApplication::processEvents();
    }

    static test::ReaderFixture* reader_;
};

test::ReaderFixture* ViewRectTest::reader_ = nullptr;

TEST_P(ViewRectTest, EveryViewFillsTheRectangleAsOnTheHandheld) {
    const QSize size = GetParam();
    Navigator& nav = reader_->navigator();
    for (const ViewCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        nav.FollowLink(c.link);
        QWidget* view = c.window(nav);
        Refit(kHandheld);
        ASSERT_TRUE(view->isVisible());
        if (c.settle) c.settle(view);
        if (c.tapRow) TapSecondRow(view);
        const Snapshot before = Take(view);
        const QSize handheld = view->size();
        const int entries = nav.History()->Model().EntryCount();

        Refit(size);
        const Snapshot after = Take(view);
        const QSize now = view->size();
        // The index leaves the bar's room below it; every other view fills the rectangle.
        EXPECT_EQ(now.width(), size.width());
        EXPECT_EQ(size.height() - now.height(), kHandheld.height() - handheld.height());
        for (const auto& [child, was] : before.children) {
            SCOPED_TRACE(child->metaObject()->className());
            ASSERT_TRUE(after.children.count(child)) << "hidden by the new layout";
            const QRect is = after.children.at(child);
            const Overhang then = OverhangOf(was, handheld);
            const Overhang out = OverhangOf(is, now);
            EXPECT_LE(out.left, std::max(then.left, 0));
            EXPECT_LE(out.top, std::max(then.top, 0));
            EXPECT_LE(out.right, std::max(then.right, 0));
            EXPECT_LE(out.bottom, std::max(then.bottom, 0));
            EXPECT_EQ(is.left(), was.left());
            if (-then.right <= kEdgeReach) {
                EXPECT_EQ(out.right, then.right) << "leaves the right edge";
            }
            if (-then.bottom <= kEdgeReach) {
                EXPECT_EQ(out.bottom, then.bottom) << "leaves the bottom";
            }
        }
        for (const auto& pair : after.overlapping)
            EXPECT_NE(std::find(before.overlapping.begin(), before.overlapping.end(), pair),
                      before.overlapping.end())
                << pair.first->metaObject()->className() << " over "
                << pair.second->metaObject()->className();
        test::ExpectTextsWholeWhereTheyFit(view);
        test::ExpectStripsSpanTheView(view);
        EXPECT_EQ(after.treeSelections, before.treeSelections);
        EXPECT_EQ(after.listSelections, before.listSelections);
        EXPECT_EQ(after.documentRevisions, before.documentRevisions) << "the page was loaded again";
        EXPECT_EQ(nav.History()->Model().EntryCount(), entries);

        // Back at the handheld's size every child is where it was.
        Refit(kHandheld);
        const Snapshot again = Take(view);
        EXPECT_EQ(again.children, before.children);
    }
}

// A title wrapped to several lines on the handheld opens, under a held tap, to the height it
// wraps to at the width shown now.
TEST(ViewRectTitleTest, AHeldTitleOpensToItsHeightAtTheWidthShown) {
    test::ReaderFixture reader(ReadHandbookSource(VG_SAMPLE_SOURCE));
    reader.Start();
    reader.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&reader.window()));
    Navigator& nav = reader.navigator();
    nav.FollowLink("L0b0002");
    HtmlView& page = *nav.Html();
    QWindow* window = reader.window().windowHandle();
    const QPoint onTitle = page.mapTo(&reader.window(), QPoint(5, 5));
    auto openedHeight = [&](int width) {
        reader.program().viewRect = QRect(0, 0, width, 268);
        page.Refit();
        QTest::mousePress(window, Qt::LeftButton, {}, onTitle);
        const int height = page.TitleBar()->height();
        EXPECT_FALSE(page.TitleBar()->IsCutShort());
        QTest::mouseRelease(window, Qt::LeftButton, {}, onTitle);
        return height;
    };
    const int lineHeight = page.TitleBar()->fontMetrics().lineSpacing();
    EXPECT_GT(openedHeight(240), 2 * lineHeight);
    EXPECT_LT(openedHeight(1024), 2 * lineHeight);
    EXPECT_GT(openedHeight(240), 2 * lineHeight);
}

// The jump list and the history list rise from the bottom of the view rectangle and keep to
// it, however wide it is; a label that has room shows whole.
TEST_P(ViewRectTest, TheJumpAndHistoryListsKeepToTheViewRectangle) {
    const QSize size = GetParam();
    Navigator& nav = reader_->navigator();
    nav.FollowLink("L070001");
    nav.FollowLink("L0b0002");
    nav.FollowLink("L0e0001");
    reader_->program().viewRect = QRect(QPoint(0, 0), size);
    nav.Find<TreeHtmlView>()->Refit();
    QCoreApplication::processEvents();
    auto expectInside = [&](QWidget* over, QWidget* list) {
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(over->geometry().left(), 0);
        EXPECT_EQ(over->width(), size.width());
        const QRect at(list->mapTo(over->parentWidget(), QPoint(0, 0)), list->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), size).adjusted(0, 0, 0, 20).contains(at)) << at.x();
        test::ExpectTextsWholeWhereTheyFit(over);
    };

    ComboPopup& jump = nav.Bar()->JumpList();
    nav.Bar()->ShowJumpList(1);
    expectInside(&jump, FindControl<QListWidget>(&jump, ComboPopup::kListId));
    nav.Bar()->ShowJumpList(0);

    reader_->window().OnCommand(kCmdHistoryList);
    HistoryView& history = *nav.History();
    expectInside(&history, history.List());
    EXPECT_EQ(history.List()->geometry().bottom() + 1, size.height());
    reader_->window().OnCommand(kCmdHistoryList);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewRectTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace vg
