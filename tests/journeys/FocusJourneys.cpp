// Focus follows the screen: every view takes the keyboard focus as it comes on screen, to the
// control a person types into or moves in first, and a hidden view never keeps it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QLineEdit>

#include "journeys/Journey.h"
#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "views/bookmarks/BookmarksPage.h"
#include "views/bottombar/BottomBar.h"
#include "views/calculator/CrClCalculator.h"
#include "views/checklist/FakeCheckListView.h"
#include "views/crossref/CrossReferenceView.h"
#include "views/crossreftree/CrossReferenceTreeView.h"
#include "views/duallist/DualList.h"
#include "views/edit/EditView.h"
#include "views/figure/FigureView.h"
#include "views/home/GroupsView.h"
#include "views/html/HtmlView.h"
#include "views/key/KeyView.h"
#include "views/lists/FakeListView.h"
#include "views/notes/NoteForm.h"
#include "views/notes/NotesPage.h"
#include "views/pep/PepDecisionView.h"
#include "views/tree/TableTreeView.h"
#include "views/tree/TreeControl.h"
#include "views/treehtml/TreeHtmlView.h"

namespace vg {
namespace {

QWidget* ListBoxOf(const FakeListView& list) {
    return FindControl(&list, FakeListView::kListBoxId);
}

// How a person brings a view on screen, and where the focus then belongs: in `first` when
// given, else anywhere inside `view`.
struct ViewOnScreen {
    const char* name;
    std::function<void(test::Journey&)> bring;
    int viewCode;
    std::function<QWidget*(Navigator&)> view;
    std::function<QWidget*(Navigator&)> first;
};

// Through the index: Ctrl+F, the entry's first letters, Enter.
std::function<void(test::Journey&)> ByIndex(const char* text) {
    return [text](test::Journey& journey) { journey.OpenIndexEntry(text); };
}

std::function<void(test::Journey&)> ByKey(int key, Qt::KeyboardModifiers modifiers) {
    return [key, modifiers](test::Journey& journey) { journey.Key(key, modifiers); };
}

template <class View>
QWidget* Widget(Navigator& nav) {
    return nav.Find<View>();
}

const ViewOnScreen kViews[] = {
    {"Index", ByKey(Qt::Key_F, Qt::ControlModifier), kViewIndex,
     [](Navigator& nav) -> QWidget* { return nav.Bar(); },
     [](Navigator& nav) -> QWidget* { return nav.Bar()->SearchBox(); }},
    {"Key", ByKey(Qt::Key_K, Qt::ControlModifier), kViewKey, Widget<KeyView>,
     [](Navigator& nav) -> QWidget* {
         return FindControl(nav.Find<KeyView>(), KeyView::kFindBoxId);
     }},
    {"Bookmarks", ByKey(Qt::Key_B, Qt::ControlModifier), kViewBookmarks,
     [](Navigator& nav) -> QWidget* { return &nav.Find<BookmarksPage>()->Page(); },
     [](Navigator& nav) -> QWidget* {
         return ListBoxOf(*nav.Find<BookmarksPage>()->Page().List());
     }},
    {"Notes", ByKey(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier), kViewNoteList,
     [](Navigator& nav) -> QWidget* { return &nav.Find<NotesPage>()->Page(); },
     [](Navigator& nav) -> QWidget* { return ListBoxOf(*nav.Find<NotesPage>()->Page().List()); }},
    {"NoteForm", ByKey(Qt::Key_N, Qt::ControlModifier), kViewNoteForm,
     [](Navigator& nav) -> QWidget* { return &nav.Find<NoteForm>()->Form(); },
     [](Navigator& nav) -> QWidget* { return nav.Find<NoteForm>()->Form().TitleBox(); }},
    {"PlacesList", ByIndex("cefaz"), kViewPlacesList,
     [](Navigator& nav) -> QWidget* { return nav.Html(); }, nullptr},
    {"PlainText", ByIndex("credits"), kViewPlainText,
     [](Navigator& nav) -> QWidget* { return nav.Html(); }, nullptr},
    {"TreeHtml", ByIndex("acineto"), kViewTreeHtml,
     [](Navigator& nav) -> QWidget* { return nav.Find<TreeHtmlView>(); },
     [](Navigator& nav) -> QWidget* { return &nav.Find<TreeHtmlView>()->Tree(); }},
    {"TableTree", ByIndex("quick ref"), kViewTableTree, Widget<TableTreeView>,
     [](Navigator& nav) -> QWidget* { return &nav.Find<TableTreeView>()->Tree(); }},
    {"CrossReferenceTree", ByIndex("activity spectra, antib"), kViewCrossReferenceTree,
     Widget<CrossReferenceTreeView>,
     [](Navigator& nav) -> QWidget* { return &nav.Find<CrossReferenceTreeView>()->Tree(); }},
    {"DualList", ByIndex("laboratory"), kViewDualList, Widget<DualList>,
     [](Navigator& nav) -> QWidget* { return ListBoxOf(nav.Find<DualList>()->UpperList()); }},
    {"Calculator", ByIndex("creatinine clearance c"), kViewCalculator, Widget<CrClCalculator>,
     [](Navigator& nav) -> QWidget* {
         return FindControl(nav.Find<CrClCalculator>(), CrClCalculator::kAgeId);
     }},
    {"Pep", ByIndex("hiv post"), kViewPepDecision, Widget<PepDecisionView>, nullptr},
    {"Figure", ByIndex("antibiotic conc"), kViewFigure, Widget<FigureView>, nullptr},
};

class ViewTakesFocus : public ::testing::TestWithParam<ViewOnScreen> {};

TEST_P(ViewTakesFocus, AsItComesOnScreen) {
    const ViewOnScreen& view = GetParam();
    test::Journey journey;
    // From a page whose link has the focus, so that a view that takes none leaves it there.
    ByIndex("cefaz")(journey);
    journey.Key(Qt::Key_Tab);
    view.bring(journey);
    Navigator& nav = journey.Nav();
    ASSERT_EQ(nav.CurrentViewCode(), view.viewCode);
    QWidget* focus = test::Journey::Focus();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(test::Journey::FocusInside(view.view(nav)))
        << "the focus is on " << focus->metaObject()->className() << " "
        << focus->objectName().toStdString();
    if (view.first) {
        EXPECT_EQ(focus, view.first(nav));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryView, ViewTakesFocus, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewOnScreen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vg
