#include "pages/PageRoute.h"

#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/IndexLayout.h"
#include "database/PageKind.h"
#include "database/TableCursor.h"
#include "pages/PageDirectory.h"
#include "pages/TableLinks.h"
#include "text/LinkAddress.h"

namespace vg {

PageRouter::PageRouter(ContentDatabase& database, const PageDirectory& pages)
    : database_(database), pages_(pages) {}

bool PageRouter::Is(int table, const char* name) const {
    std::optional<int> found = pages_.Find(name);
    // A name the directory lacks matches no table, so callers fall through to their general case.
    return found && *found == table;
}

PageRoute PageRouter::Resolve(int tableField, int recordCount, int record) const {
    // Field 0 stands for home and has to be caught before the subtraction, which would make it
    // table -1.
    if (tableField == 0) return {RouteKind::Home, -1, {}};
    const int table = tableField - 1;
    switch (database_.PageKind(table)) {
        case kProgramPage:
            return ProgramPage(table, record);
        case kDualListPage:
            return {RouteKind::DualList, table, {}};
        case kTreeHtmlPage:
            return {RouteKind::TreeHtml, table, {}};
        case kTablePage:
            return TablePage(tableField, record);
        case kCrossReferencePage:
            return {
                recordCount == 2 ? RouteKind::CrossReferenceGrid : RouteKind::CrossReferenceTree,
                table,
                {}};
        case kPepPage:
            return {RouteKind::PepDecision, table, {}};
        case kIndexPage:
            return IndexPage(table, record);
        case kKeyPage:
            return {RouteKind::Key, table, {}};
        case kPlainTextPage:
            // The calculator has the page kind of a plain text page, so only its name tells it
            // apart.
            return {Is(table, PageDirectory::kCrClCalculator) ? RouteKind::Calculator
                                                              : RouteKind::PlainText,
                    table,
                    {}};
        case kFigurePage:
            return {RouteKind::Figure, table, {}};
        default:
            return {RouteKind::UnknownKind, table, {}};
    }
}

PageRoute PageRouter::ProgramPage(int table, int record) const {
    RouteKind kind = RouteKind::UnknownProgramPage;
    if (Is(table, PageDirectory::kCrClResult))
        kind = RouteKind::CrClResult;
    else if (Is(table, PageDirectory::kBookmarks))
        kind = RouteKind::Bookmarks;
    else if (Is(table, PageDirectory::kNotes))
        kind = record == 0 ? RouteKind::NoteList : RouteKind::NoteForm;
    else if (Is(table, PageDirectory::kNewNote))
        kind = RouteKind::NewNote;
    else if (Is(table, PageDirectory::kDifferentPlaces))
        kind = RouteKind::BuiltinPage;
    else if (Is(table, PageDirectory::kSearch))
        kind = RouteKind::Search;
    return {kind, table, {}};
}

PageRoute PageRouter::TablePage(int tableField, int record) const {
    const int table = tableField - 1;
    // A direct link wins over the entry's own content or children, so it is looked up first.
    if (std::optional<std::string> link = FindDirectLink(database_, tableField, record)) {
        PageRoute route{RouteKind::Redirect, table, {}};
        if (std::optional<ParsedLink> parsed = ParseLinkAddress(*link)) {
            route.redirect.tableField = parsed->tableField;
            // Replaces the record list with this single record, kept to 16 bits: 70000 would
            // become 4464.
            route.redirect.records = {static_cast<std::uint16_t>(parsed->record)};
            route.redirect.anchor = parsed->anchor;
            return route;
        }
        // A link too short to read is ignored, as a tap on it would be.
        return {RouteKind::IgnoredLink, table, {}};
    }
    // An entry with nothing beneath it is shown as a page; record 0, or an entry with children,
    // opens the tree.
    if (record > 0 && !HasChildren(database_, tableField, record))
        return {RouteKind::ContentPage, table, {}};
    return {RouteKind::TableTree, table, {}};
}

PageRoute PageRouter::IndexPage(int table, int record) const {
    // Other tables of the index kind are shown as lists of places, whatever the record.
    if (!Is(table, PageDirectory::kIndex)) return {RouteKind::PlacesList, table, {}};
    if (record == 0) return {RouteKind::IndexView, table, {}};

    TableCursor index(database_, table);
    // The record is an entry key, not a row number, so the row has to be searched for.
    if (index.SeekRow(CellKey(record), kIndexEntryKey) < 0)
        return {RouteKind::UnknownKind, table, {}};
    return {RouteKind::Redirect, table, IndexEntryTarget(database_, index, index.CurrentRow())};
}

PlaceRequest IndexEntryTarget(ContentDatabase& database, const TableReader& index, int row) {
    PlaceRequest target;
    // The column type tells how the target is stored: a text column holds a table name, another
    // type the table field itself.
    if (index.ColumnType(kIndexTarget) == kText) {
        std::string name;
        index.ReadCell(name, kIndexTarget, row);
        // Adding 1 turns the table number into a field; a name that is not found, -1, gives field
        // 0, which Resolve reads as home.
        target.tableField = database.FindTable(name) + 1;
    } else {
        std::int64_t field = 0;
        index.ReadCell(field, kIndexTarget, row);
        target.tableField = static_cast<int>(field);
    }
    std::int64_t record = 0;
    index.ReadCell(record, kIndexRecord, row);
    target.records = {static_cast<std::uint16_t>(record)};
    std::string anchor;
    // An empty or unreadable anchor leaves the request's default in place.
    if (index.ReadCell(anchor, kIndexAnchor, row) && !anchor.empty()) target.anchor = anchor;
    return target;
}

}  // namespace vg
