#pragma once

#include <cstdint>
#include <string>

#include "database/TableReader.h"
#include "models/ListRowSource.h"

namespace vg {

// The rows of one table shown by one of its Text columns, sorted by it: the key of
// abbreviations and the two lists of a dual list.
class TableRows : public ListRowSource {
  public:
    TableRows(ContentDatabase& database, int table, int textColumn);

    int Table() const { return reader_.TableNumber(); }
    int RowCount() const override { return static_cast<int>(reader_.RowCount()); }
    // Cut to the column's widest text, the list's text buffer.
    std::string ItemText(int row) const override;
    int CompareRow(int row, std::string_view key) const override;

    // Another cell of the row: empty text or 0 where it cannot be read.
    std::string Text(int row, int column) const;
    std::int64_t Number(int row, int column) const;

  private:
    TableReader reader_;
    int textColumn_;
};

}  // namespace vg
