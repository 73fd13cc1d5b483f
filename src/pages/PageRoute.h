#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vg {

class ContentDatabase;
class PageDirectory;

// A place to show: table field (table number + 1, 0 = home page), its record numbers and an
// optional anchor.
struct PlaceRequest {
    int tableField = 0;
    std::vector<std::uint16_t> records{0};
    std::optional<std::string> anchor;
};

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
    Redirect,  // a direct link of a table page, or an index entry's target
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
    UnknownKind,
};

struct PageRoute {
    RouteKind kind = RouteKind::UnknownKind;
    int table = -1;         // the target table number (-1 for the home page)
    PlaceRequest redirect;  // for RouteKind::Redirect: where to go instead
};

// The routing rules shared by the navigator and `vgtool page`, so both agree on which places
// are HTML pages.
class PageRouter {
  public:
    PageRouter(ContentDatabase& database, const PageDirectory& pages);

    PageRoute Resolve(int tableField, int recordCount, int record) const;

    // True for the routes whose page the HTML view shows.
    static bool IsHtmlPage(RouteKind kind);

  private:
    bool Is(int table, const char* name) const;
    PageRoute ProgramPage(int table, int record) const;
    PageRoute TablePage(int tableField, int record) const;
    PageRoute IndexPage(int table, int record) const;

    ContentDatabase& database_;
    const PageDirectory& pages_;
};

}  // namespace vg
