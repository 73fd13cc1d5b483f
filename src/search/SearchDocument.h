#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pages/PlaceRequest.h"
#include "search/PlainText.h"

namespace vg {

// What sort of place a search result opens.
enum class DocumentKind : int {
    Page = 0,      // a page the HTML view composes
    Record,        // a record of a tree with an HTML pane
    Grid,          // one group's cross-reference grid
    Abbreviation,  // an abbreviation of the key and its meaning
    Figure,        // a figure, by its title
    IndexEntry,    // an index label, leading where the index leads
    Note,          // one of the user's notes
};
inline constexpr int kDocumentKindCount = 7;

// The word a result line names its kind by ("page", "grid", ...).
std::string_view KindName(DocumentKind kind);

// The place a result's link opens: a link address, or for a grid "LINK,MODE" (two records:
// the group and the grid mode); nothing when it is neither.
std::optional<PlaceRequest> ResultPlace(std::string_view link);

// Where a document comes from, enough to compose it again: its kind, its link and, for kinds
// that are a row of a table (abbreviations, figures, index entries, notes), that table and row.
struct DocumentPlace {
    DocumentKind kind = DocumentKind::Page;
    std::string link;
    int table = -1;
    int row = -1;
};

// One searchable place: where it leads, the title the history records for it, its own name
// within the page (an entry, a record, a group, an abbreviation), and its text.
struct SearchDocument {
    DocumentPlace place;
    std::string title;
    std::string heading;
    PlainText body;
};

}  // namespace vg
