#pragma once

#include <optional>
#include <vector>

namespace vg {

class ContentDatabase;

// How the catalog lays out a page of role-marked tables (a cross-reference page, a decision
// tool): the page's first table, found from any of its tables, and the roles of its tables from
// that first one up to and including its role-99 table.
struct PageRoles {
    int firstTable = -1;
    std::vector<int> roles;  // roles[i] is the role of table firstTable + i

    int LastTable() const { return firstTable + static_cast<int>(roles.size()) - 1; }
    // The first table of the table's page by the catalog; -1 when the table has no catalog row.
    static int FirstTable(ContentDatabase& database, int anyTable);
    // Nothing when the table has no catalog row, or when the page ends (or the catalog does)
    // before a role-99 table: the walk never leaves the page.
    static std::optional<PageRoles> Read(ContentDatabase& database, int anyTable);
};

}  // namespace vg
