// A view keeps what the person did in it while the window changes under it: resized by the
// window manager or drawn at another scale, it is laid out again, and nothing is loaded anew or
// recorded in the history.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "journeys/Journey.h"
#include "models/History.h"
#include "platform/ScaleFactor.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "views/bottombar/BottomBar.h"
#include "views/crossref/CrossReferenceView.h"
#include "views/crossreftree/CrossReferenceTreeView.h"
#include "views/edit/EditView.h"
#include "views/history/HistoryView.h"
#include "views/index/IndexView.h"
#include "views/lists/FakeListView.h"
#include "views/notes/NoteForm.h"
#include "views/search/SearchView.h"
#include "views/tree/TableTreeView.h"

namespace vg {
namespace {

struct WindowChange {
    const char* name;
    std::function<void(test::Journey&)> change;
};

// One after the other, each from where the one before left the window; none makes the sample's
// grid so tall that it has no more to scroll to where it was.
const WindowChange kChanges[] = {
    {"resized larger",
     [](test::Journey& j) {
         j.Resize({400, 500});
     }},
    {"resized narrower",
     [](test::Journey& j) {
         j.Resize({300, 400});
     }},
    {"resized back",
     [](test::Journey& j) {
         j.Resize({240, 294});
     }},
    {"scaled up",
     [](test::Journey& j) { j.Key(Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier); }},
    {"resized while scaled",
     [](test::Journey& j) {
         j.Resize({320, 400});
     }},
    {"scaled back",
     [](test::Journey& j) { j.Key(Qt::Key_0, Qt::ControlModifier | Qt::AltModifier); }},
};

// The history as it stands: its entries and where in them the person is.
std::pair<std::size_t, int> HistoryState(const test::Journey& journey) {
    const History& history = journey.Nav().History()->Model();
    return {history.Entries().size(), history.CurrentIndex()};
}

TEST(WindowChangeJourney, AScrolledGridStaysWhereItWas) {
    test::Journey journey;
    journey.OpenIndexEntry("activity spectra, antib");
    QTreeWidget& tree = journey.Nav().Find<CrossReferenceTreeView>()->Tree();
    journey.Click(tree.viewport(),
                  tree.visualItemRect(tree.topLevelItem(0)).topLeft() + QPoint(25, 5));
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewCrossReference);
    const auto& grid = *journey.Nav().Find<CrossReferenceView>();
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right})
        journey.Key(key);
    const int hs = grid.Geometry().Hs();
    const int vs = grid.Geometry().Vs();
    ASSERT_GT(hs, 0);
    ASSERT_GT(vs, 0);
    const std::string title = grid.Table().GridTitle();
    const auto history = HistoryState(journey);

    for (const WindowChange& change : kChanges) {
        SCOPED_TRACE(change.name);
        change.change(journey);
        EXPECT_EQ(journey.Nav().CurrentViewCode(), kViewCrossReference);
        EXPECT_TRUE(grid.isVisible());
        EXPECT_EQ(grid.size(), journey.Window().size() - QSize(0, 26));
        EXPECT_EQ(grid.Table().GridTitle(), title);
        EXPECT_EQ(grid.Geometry().Hs(), hs);
        EXPECT_EQ(grid.Geometry().Vs(), vs);
        EXPECT_EQ(HistoryState(journey), history);
    }
    // The keys still scroll it.
    journey.Key(Qt::Key_Down);
    EXPECT_GT(grid.Geometry().Vs(), vs);
}

TEST(WindowChangeJourney, ATreeKeepsItsChoiceAndItsFocus) {
    test::Journey journey;
    journey.OpenIndexEntry("aminop");
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewTableTree);
    // The entry's item is chosen; the arrows move the focus on without choosing.
    TreeControl& tree = journey.Nav().Find<TableTreeView>()->Tree();
    journey.Key(Qt::Key_Down);
    journey.Key(Qt::Key_Down);
    QTreeWidgetItem* chosen = tree.SelectedItem();
    QTreeWidgetItem* focused = tree.currentItem();
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(focused, chosen);
    const bool open = chosen->isExpanded();
    const auto history = HistoryState(journey);

    for (const WindowChange& change : kChanges) {
        SCOPED_TRACE(change.name);
        change.change(journey);
        EXPECT_EQ(journey.Nav().CurrentViewCode(), kViewTableTree);
        EXPECT_EQ(tree.SelectedItem(), chosen);
        EXPECT_EQ(tree.currentItem(), focused);
        EXPECT_EQ(chosen->isExpanded(), open);
        EXPECT_TRUE(test::Journey::FocusInside(journey.Nav().Find<TableTreeView>()));
        EXPECT_EQ(HistoryState(journey), history);
    }
}

TEST(WindowChangeJourney, ANoteBeingWrittenKeepsItsTextAndCursorAndIsSaved) {
    test::Journey journey;
    journey.Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewNoteForm);
    journey.Type("ward");
    journey.Key(Qt::Key_Tab);
    journey.Type("check levls");
    journey.Key(Qt::Key_Left);
    journey.Key(Qt::Key_Left);
    const EditView& form = journey.Nav().Find<NoteForm>()->Form();
    ASSERT_EQ(test::Journey::Focus(), form.TextBox());
    const auto history = HistoryState(journey);

    for (const WindowChange& change : kChanges) {
        SCOPED_TRACE(change.name);
        change.change(journey);
        EXPECT_EQ(journey.Nav().CurrentViewCode(), kViewNoteForm);
        EXPECT_EQ(form.TitleBox()->text(), "ward");
        EXPECT_EQ(form.TextBox()->toPlainText(), "check levls");
        EXPECT_EQ(form.TextBox()->textCursor().position(), 9);
        EXPECT_EQ(test::Journey::Focus(), form.TextBox());
        EXPECT_EQ(HistoryState(journey), history);
    }
    journey.Type("e");
    journey.Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(journey.Vgtool({"notes", journey.UserDir().string()}), "0\t1\tward\tcheck levels\n");
}

// What is typed stays, the cursor where it was and nothing of it selected, so that the next key
// goes on with the words instead of replacing them.
void ExpectTypingKept(const QLineEdit& box, const QString& text) {
    EXPECT_EQ(box.text(), text);
    EXPECT_EQ(box.cursorPosition(), text.size());
    EXPECT_FALSE(box.hasSelectedText());
    EXPECT_EQ(test::Journey::Focus(), &box);
}

TEST(WindowChangeJourney, ASearchBeingTypedKeepsItsWordsAndItsChosenResult) {
    test::Journey journey;
    journey.Key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewSearch);
    const SearchView& search = *journey.Nav().Find<SearchView>();
    ASSERT_TRUE(QTest::qWaitFor([&search] { return search.IndexReady(); }, 10000));
    journey.Type("renal");
    journey.Key(Qt::Key_Down);
    ASSERT_EQ(search.CurrentResult(), 1);
    const auto* box = qobject_cast<const QLineEdit*>(test::Journey::Focus());
    ASSERT_NE(box, nullptr);
    const auto history = HistoryState(journey);

    for (const WindowChange& change : kChanges) {
        SCOPED_TRACE(change.name);
        change.change(journey);
        EXPECT_EQ(journey.Nav().CurrentViewCode(), kViewSearch);
        ExpectTypingKept(*box, "renal");
        EXPECT_EQ(search.CurrentResult(), 1);
        EXPECT_EQ(HistoryState(journey), history);
    }
    journey.Type(" dose");
    EXPECT_EQ(box->text(), "renal dose");
}

TEST(WindowChangeJourney, AnIndexSearchBeingTypedKeepsItsLettersAndItsRow) {
    test::Journey journey;
    journey.Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewIndex);
    journey.Type("amox");
    journey.Key(Qt::Key_Down);
    const FakeListView& list = journey.Nav().Find<IndexView>()->List();
    const int row = list.SelectedRow();
    ASSERT_GT(row, 0);
    const QLineEdit& box = *journey.Nav().Bar()->SearchBox();
    const auto history = HistoryState(journey);

    for (const WindowChange& change : kChanges) {
        SCOPED_TRACE(change.name);
        change.change(journey);
        EXPECT_EQ(journey.Nav().CurrentViewCode(), kViewIndex);
        ExpectTypingKept(box, "amox");
        EXPECT_EQ(list.SelectedRow(), row);
        EXPECT_EQ(HistoryState(journey), history);
    }
}

}  // namespace
}  // namespace vg
