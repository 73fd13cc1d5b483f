#pragma once

#include "pages/PlaceRequest.h"

namespace vg {

class ContentDatabase;
class PageDirectory;
class TableReader;

// Redirections followed for one request at most: content that links a place to itself must
// not send the reader round in circles.
inline constexpr int kMaxRedirects = 8;

// Which view shows a requested place, by the target table's page kind and name.
enum class RouteKind {
    Home,
    CrClResult,
    Bookmarks,
    NoteList,
    NoteForm,
    NewNote,
    BuiltinPage,
    UnknownProgramPage,
    DualList,
    TreeHtml,
    Redirect,     // a direct link of a table page, or an index entry's target
    IgnoredLink,  // a direct link too short to read: a tap on it does nothing
    ContentPage,
    TableTree,
    CrossReferenceTree,
    CrossReferenceGrid,
    PepDecision,
    IndexView,
    PlacesList,
    Key,
    Calculator,
    PlainText,
    Figure,
    Search,
    UnknownKind,
};

struct PageRoute {
    RouteKind kind = RouteKind::UnknownKind;
    int table = -1;         // the target table number (-1 for the home page)
    PlaceRequest redirect;  // for RouteKind::Redirect: where to go instead
};

// Where the index entry in the row of the index table leads. The target column names the
// table in some editions and holds its table field in others: its type says which.
PlaceRequest IndexEntryTarget(ContentDatabase& database, const TableReader& index, int row);

// The routing rules shared by the navigator and `vgtool page`, so both agree on which places
// are HTML pages.
class PageRouter {
  public:
    PageRouter(ContentDatabase& database, const PageDirectory& pages);

    PageRoute Resolve(int tableField, int recordCount, int record) const;

  private:
    bool Is(int table, const char* name) const;
    PageRoute ProgramPage(int table, int record) const;
    PageRoute TablePage(int tableField, int record) const;
    PageRoute IndexPage(int table, int record) const;

    ContentDatabase& database_;
    const PageDirectory& pages_;
};

}  // namespace vg
