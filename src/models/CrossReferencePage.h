#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vg {

class ContentDatabase;

// Where the parts of a cross-reference page lie: the first header hierarchy's level tables from
// the page's first table on, the second hierarchy's from its role-1 table on, then the role-99
// cells table.
struct CrossReferencePage {
    int firstTable = -1;
    int firstLevels = 0;
    int secondLevels = 0;
    int cellsTable = -1;

    int SecondTable() const { return firstTable + firstLevels; }
    // Nothing when the table's page has no role-1 table or no role-99 table after its first.
    static std::optional<CrossReferencePage> Read(ContentDatabase& database, int anyTable);
};

// A group of a cross-reference page named as its history entry and its grid name it: the page
// title up to its first ":", then the group's label ("Spectra: Penicillins").
std::string GroupTitle(std::string_view pageTitle, std::string_view groupLabel);

}  // namespace vg
