#include "pages/RouteTable.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace vg {

namespace {
// Views that record no entry of their own here either record it themselves (the
// cross-reference tree, the calculator) or must not be returned to (the note form). A
// redirection is recorded by the navigation it leads to.
constexpr RouteRow kRoutes[] = {
    {RouteKind::Home, kViewGroups, true, "Home"},
    {RouteKind::CrClResult, kViewCrClResult, true, ""},
    {RouteKind::Bookmarks, kViewBookmarks, true, ""},
    {RouteKind::NoteList, kViewNoteList, true, "Notes"},
    {RouteKind::NoteForm, kViewNoteForm, false, ""},
    {RouteKind::NewNote, kViewNoteForm, false, ""},
    {RouteKind::BuiltinPage, kViewBuiltinPage, true, ""},
    {RouteKind::UnknownProgramPage, kViewNone, true, ""},
    {RouteKind::DualList, kViewDualList, true, ""},
    {RouteKind::TreeHtml, kViewTreeHtml, true, ""},
    {RouteKind::Redirect, kViewNone, false, ""},
    {RouteKind::IgnoredLink, kViewNone, false, ""},
    {RouteKind::ContentPage, kViewContentPage, true, ""},
    {RouteKind::TableTree, kViewTableTree, true, ""},
    {RouteKind::CrossReferenceTree, kViewCrossReferenceTree, false, ""},
    {RouteKind::CrossReferenceGrid, kViewCrossReference, false, ""},
    {RouteKind::PepDecision, kViewPepDecision, true, ""},
    {RouteKind::IndexView, kViewIndex, true, "Index"},
    {RouteKind::PlacesList, kViewPlacesList, true, ""},
    {RouteKind::Key, kViewKey, true, ""},
    {RouteKind::Calculator, kViewCalculator, false, ""},
    {RouteKind::PlainText, kViewPlainText, true, ""},
    {RouteKind::Figure, kViewFigure, true, ""},
    // The results record the places they open instead.
    {RouteKind::Search, kViewSearch, false, ""},
    {RouteKind::UnknownKind, kViewNone, true, ""},
};
}  // namespace

const RouteRow& RouteFor(RouteKind kind) {
    const RouteRow* row = std::ranges::find(kRoutes, kind, &RouteRow::kind);
    assert(row != std::end(kRoutes) && "every route kind has a row");
    return *row;
}

}  // namespace vg
