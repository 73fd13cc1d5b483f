#pragma once

#include "database/TableReader.h"

namespace vg {

// A table reader with a current row, for walking a table or standing on a found row.
class TableCursor : public TableReader {
  public:
    TableCursor(ContentDatabase& database, int table);
    // A cursor of its own on a table already open, starting at its first row.
    explicit TableCursor(const TableReader& table);

    int CurrentRow() const { return currentRow_; }
    int FirstRow();
    int NextRow();
    int SeekRow(const CellKey& key, int column);
    bool ReadCurrent(std::string& text, int column) const {
        return ReadCell(text, column, currentRow_);
    }
    bool ReadCurrent(std::int64_t& number, int column) const {
        return ReadCell(number, column, currentRow_);
    }

  private:
    int currentRow_ = -1;
};

}  // namespace vg
