/*
 * Adds a current row to a table reader: both constructors start at the first row, and each move
 * stores the row it returns, with -1 for none.
 */
#include "database/TableCursor.h"

namespace vg {

TableCursor::TableCursor(ContentDatabase& database, int table) : TableReader(database, table) {
    FirstRow();
}

TableCursor::TableCursor(const TableReader& table) : TableReader(table) {
    FirstRow();
}

int TableCursor::FirstRow() {
    currentRow_ = RowCount() > 0 ? 0 : -1;
    return currentRow_;
}

// Past the last row it gives -1 and stays there until FirstRow or SeekRow finds a row.
int TableCursor::NextRow() {
    if (currentRow_ < 0 || static_cast<std::uint32_t>(currentRow_) + 1 >= RowCount())
        currentRow_ = -1;
    else
        ++currentRow_;
    return currentRow_;
}

int TableCursor::SeekRow(const CellKey& key, int column) {
    currentRow_ = FindRow(key, column);
    return currentRow_;
}

}  // namespace vg
