/*
 * Walks the catalog, whose rows are numbered like the tables they describe, from any table of a
 * page back to the page's first table and then forward, collecting roles until the closing one.
 */
#include "models/PageRoles.h"

#include <cstdint>

#include "database/CatalogLayout.h"
#include "database/ContentDatabase.h"
#include "database/CrossReferenceLayout.h"
#include "database/TableReader.h"

namespace vg {

namespace {

// The first table of the page of `anyTable`, by the catalog, and that page's row; -1 when the
// table has no catalog row.
int FirstTableOfPage(const TableReader& catalog, int anyTable, std::int64_t& pageRow) {
    if (anyTable < 0 || !catalog.ReadCell(pageRow, kCatalogPageRow, anyTable)) return -1;
    const int firstRow = catalog.FindRow(CellKey(pageRow), kCatalogPageRow);
    std::int64_t tableField = 0;
    if (firstRow < 0 || !catalog.ReadCell(tableField, kCatalogTableField, firstRow)) return -1;
    // The stored table field is one above the table number: a field of 41 means table 40.
    return static_cast<int>(tableField) - 1;
}

}  // namespace

int PageRoles::FirstTable(ContentDatabase& database, int anyTable) {
    const TableReader catalog(database, database.CatalogTable());
    std::int64_t pageRow = 0;
    return FirstTableOfPage(catalog, anyTable, pageRow);
}

std::optional<PageRoles> PageRoles::Read(ContentDatabase& database, int anyTable) {
    const TableReader catalog(database, database.CatalogTable());
    std::int64_t pageRow = 0;
    PageRoles page;
    page.firstTable = FirstTableOfPage(catalog, anyTable, pageRow);
    if (page.firstTable < 0) return std::nullopt;
    for (int table = page.firstTable; table >= 0; ++table) {
        std::int64_t rowPage = 0;
        std::int64_t role = 0;
        // The page row is compared before the role is read, so a following page's roles are never
        // collected.
        if (!catalog.ReadCell(rowPage, kCatalogPageRow, table) || rowPage != pageRow ||
            !catalog.ReadCell(role, kCatalogRole, table))
            return std::nullopt;
        page.roles.push_back(static_cast<int>(role));
        // The closing role is already in the list here, which is what LastTable counts on.
        if (role == kRoleCells) return page;
    }
    return std::nullopt;
}

}  // namespace vg
