#pragma once

#include "models/ListRowSource.h"

namespace vg {

// The rows of a list of the user's own items: one per record, shown by its title. The pages of
// these lists offer no type-ahead search, so every row compares as a match.
template <class List>
class UserListRows : public ListRowSource {
  public:
    explicit UserListRows(const List& list) : list_(list) {}

    int RowCount() const override { return list_.RecordCount(); }
    std::string ItemText(int row) const override { return list_.ItemText(row); }
    int CompareRow(int, std::string_view) const override { return 0; }

  private:
    const List& list_;
};

}  // namespace vg
