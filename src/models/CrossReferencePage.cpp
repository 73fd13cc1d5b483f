#include "models/CrossReferencePage.h"

#include <algorithm>

#include "database/CrossReferenceLayout.h"
#include "models/PageRoles.h"

namespace vg {

std::optional<CrossReferencePage> CrossReferencePage::Read(ContentDatabase& database,
                                                           int anyTable) {
    const std::optional<PageRoles> roles = PageRoles::Read(database, anyTable);
    if (!roles) return std::nullopt;
    // The first table's own role does not count: a hierarchy starts there whatever it holds.
    const auto second =
        std::find(roles->roles.begin() + 1, roles->roles.end(), kRoleSecondHierarchy);
    if (second == roles->roles.end()) return std::nullopt;
    CrossReferencePage page;
    page.firstTable = roles->firstTable;
    page.firstLevels = static_cast<int>(second - roles->roles.begin());
    page.cellsTable = roles->LastTable();
    // SecondTable() reads firstTable and firstLevels, so both must be set before this. First table
    // 40, role found at index 2 and cells table 45 give second table 42 with 3 levels.
    page.secondLevels = page.cellsTable - page.SecondTable();
    return page;
}

std::string GroupTitle(std::string_view pageTitle, std::string_view groupLabel) {
    const std::size_t colon = pageTitle.find(':');
    // A title without a colon is named whole.
    std::string title(colon == pageTitle.npos ? pageTitle : pageTitle.substr(0, colon));
    return title.append(": ").append(groupLabel);
}

}  // namespace vg
