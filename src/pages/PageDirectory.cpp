#include "pages/PageDirectory.h"

#include "database/CatalogLayout.h"
#include "database/ContentDatabase.h"
#include "database/TableCursor.h"

namespace vg {

void PageDirectory::Build(ContentDatabase& database) {
    // Every row of the catalog, each a few small cells.
    const ContentDatabase::Walk walk(database);
    TableCursor catalog(database, database.CatalogTable());
    int last = -1;
    for (int row = catalog.FirstRow(); row >= 0; row = catalog.NextRow()) {
        std::string name;
        std::int64_t field = 0;
        catalog.ReadCurrent(name, kCatalogName);
        catalog.ReadCurrent(field, kCatalogTableField);
        last = static_cast<int>(field) - 1;
        tables_.emplace(std::move(name), last);
    }
    int next = last;
    for (const char* page : {kCrClResult, kDifferentPlaces, kBookmarks, kNotes, kNewNote, kSearch})
        tables_.emplace(page, ++next);
}

std::optional<int> PageDirectory::Find(std::string_view name) const {
    auto found = tables_.find(name);
    if (found == tables_.end()) return std::nullopt;
    return found->second;
}

}  // namespace vg
