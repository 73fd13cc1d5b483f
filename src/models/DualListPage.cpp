/*
 * Pairs two consecutive tables as the two lists of a page and follows the row numbers by which
 * their entries name each other.
 */
#include "models/DualListPage.h"

#include "database/DualListLayout.h"

namespace vg {

bool DualListPage::Load(int table) {
    if (upper_ && (table == upper_->Table() || table == lower_->Table())) return false;
    // The levels of a page are consecutive tables; the level counts from 1.
    const int level = database_.TableLevel(table);
    if (level < 1) return false;
    // Either list leads to the same pair: table 41 on level 2 gives 40, as does table 40 on level
    // 1.
    const int first = table - level + 1;
    upper_.emplace(database_, first, kDualListEntry);
    lower_.emplace(database_, first + 1, kDualListEntry);
    return true;
}

std::string DualListPage::Title() const {
    return upper_ ? database_.PageTitle(upper_->Table()) : std::string();
}

int DualListPage::Counterpart(const TableRows& side, int row) {
    if (row < 0 || row >= side.RowCount()) return -1;
    // Stored row numbers count from 1, so a stored 0 becomes -1, no counterpart.
    return static_cast<int>(side.Number(row, kDualListCounterpart)) - 1;
}

}  // namespace vg
