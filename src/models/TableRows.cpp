/*
 * Reads list rows straight from one table that stays open for the life of the object, keeping no
 * row data of its own.
 */
#include "models/TableRows.h"

namespace vg {

TableRows::TableRows(ContentDatabase& database, int table, int textColumn)
    : reader_(database), textColumn_(textColumn) {
    reader_.OpenTable(table);
}

std::string TableRows::ItemText(int row) const {
    return CutToCharacters(Text(row, textColumn_), reader_.ColumnWidth(textColumn_));
}

int TableRows::CompareRow(int row, std::string_view key) const {
    // The length passed counts bytes, not characters, so a key with accented UTF-8 letters is
    // longer than it looks.
    return reader_.CompareTextPrefix(textColumn_, row, key, static_cast<int>(key.size()));
}

std::string TableRows::Text(int row, int column) const {
    std::string text;
    reader_.ReadCell(text, column, row);
    return text;
}

std::int64_t TableRows::Number(int row, int column) const {
    std::int64_t number = 0;
    reader_.ReadCell(number, column, row);
    return number;
}

}  // namespace vg
