#include "database/TableReader.h"

#include "database/ColumnType.h"
#include "database/HalvingSearch.h"

namespace vg {

namespace {
int Sign(std::int64_t difference) {
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}
// Bytes outside A to Z pass unchanged; as unsigned values, those above 127 sort after ASCII.
unsigned char Lower(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}
}  // namespace

int CompareTextIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        int difference = Lower(a[i]) - Lower(b[i]);
        if (difference != 0) return Sign(difference);
    }
    // When the common part is equal, the shorter text comes first: "Ab" sorts before "abc". The
    // sizes are made signed because an unsigned difference would wrap.
    return Sign(static_cast<std::int64_t>(a.size()) - static_cast<std::int64_t>(b.size()));
}

TableReader::TableReader(ContentDatabase& database, int table) : database_(&database) {
    OpenTable(table);
}

// May be called again to move to another table, as every field taken or derived from the
// descriptor is set anew.
void TableReader::OpenTable(int table) {
    TableDescriptor descriptor = database_->ReadTableDescriptor(table);
    tableNumber_ = descriptor.tableNumber;
    dataRecord_ = descriptor.dataRecord;
    rowCount_ = descriptor.rowCount;
    columns_.clear();
    columns_.reserve(descriptor.columns.size());
    rowSize_ = 0;
    prefixCount_ = 0;
    bool unknownType = false;
    for (const ColumnDescriptor& d : descriptor.columns) {
        Column column;
        column.descriptor = d;
        // Each flagged column puts 3 bytes ahead of the first row, which every cell read has to
        // skip.
        if (d.typeByte & kPrefixFlag) ++prefixCount_;
        column.type = d.typeByte & 0x0F;
        column.cellSize = CellSize(column.type);
        unknownType |= column.cellSize == 0;
        // Cells lie side by side without padding: sizes 2, 3 and 1 give offsets 0, 2 and 5 and a
        // row size of 6.
        column.cellOffset = rowSize_;
        rowSize_ += column.cellSize;
        columns_.push_back(column);
    }
    rowsOffset_ = database_->DataRecordOffset(dataRecord_);
    // Rows whose layout is not known cannot be read: a column of unknown type leaves the other
    // cells' places in doubt, and rows of size 0 would let a damaged row count of millions go
    // uncapped. Such a table reads as having no rows.
    if (unknownType || rowSize_ == 0) {
        rowCount_ = 0;
        return;
    }
    // A damaged descriptor may claim millions of rows that lie past the end of Data.pdb;
    // they could only read as zeros, so the table ends where its rows record can end.
    std::uint64_t rowsStart = rowsOffset_ + 3ull * prefixCount_;
    std::uint64_t size = database_->DataSize();
    // Rounds up, so a last row cut short by the end of the data still counts: 25 bytes left and
    // rows of 10 give (25 + 9) / 10 = 3 rows.
    std::uint64_t fitting = rowsStart < size ? (size - rowsStart + rowSize_ - 1) / rowSize_ : 0;
    if (rowCount_ > fitting) rowCount_ = static_cast<std::uint32_t>(fitting);
}

int TableReader::ColumnType(int column) const {
    return column >= 0 && column < ColumnCount() ? columns_[column].type : 0;
}

std::uint8_t TableReader::ColumnTypeByte(int column) const {
    return column >= 0 && column < ColumnCount() ? columns_[column].descriptor.typeByte : 0;
}

int TableReader::ColumnWidth(int column) const {
    return column >= 0 && column < ColumnCount() ? columns_[column].descriptor.maxLength : 0;
}

int TableReader::ColumnLabelLength(int column) const {
    if (column < 0 || column >= ColumnCount()) return 0;
    return database_->TextLength(columns_[column].descriptor.labelText);
}

std::string TableReader::ColumnLabel(int column) const {
    if (column < 0 || column >= ColumnCount()) return {};
    return database_->ReadText(columns_[column].descriptor.labelText);
}

bool TableReader::HasCell(int column, int row) const {
    return column >= 0 && column < ColumnCount() && row >= 0 &&
           static_cast<std::uint32_t>(row) < rowCount_;
}

std::uint32_t TableReader::TextNumber(int column, int row) const {
    if (!HasCell(column, row) || columns_[column].type != kText) return kNoText;
    return StoredTextNumber(column, row);
}

// Makes no checks of its own: callers must have passed HasCell and found the column to be Text.
// The prefix bytes are added to the cell's offset because rowsOffset_ points in front of them.
std::uint32_t TableReader::StoredTextNumber(int column, int row) const {
    return database_->ReadTextNumber(rowsOffset_, static_cast<std::uint32_t>(row),
                                     3u * prefixCount_ + columns_[column].cellOffset, rowSize_);
}

bool TableReader::ReadCell(std::string& text, int column, int row) const {
    if (!HasCell(column, row) || columns_[column].type != kText) return false;
    text = database_->ReadText(StoredTextNumber(column, row));
    return true;
}

bool TableReader::ReadCell(std::int64_t& number, int column, int row) const {
    if (!HasCell(column, row)) return false;
    const Column& c = columns_[column];
    if (c.type == kText || c.cellSize == 0) return false;
    std::uint64_t raw =
        database_->ReadRawCell(rowsOffset_, static_cast<std::uint32_t>(row),
                               3u * prefixCount_ + c.cellOffset, c.cellSize, rowSize_);
    // The raw value comes back unsigned; the cast gives it the sign its column's type calls for.
    number = CastToType(static_cast<std::int64_t>(raw), c.type);
    return true;
}

int TableReader::CellLength(int column, int row) const {
    if (column < 0 || column >= ColumnCount()) return 0;
    const Column& c = columns_[column];
    // A numeric cell's size does not depend on the row, so it is returned even for a row out of
    // range.
    if (c.type != kText) return c.cellSize;
    if (!HasCell(column, row)) return 0;
    return database_->TextLength(StoredTextNumber(column, row));
}

std::string TableReader::CellText(int column, int row) const {
    if (!HasCell(column, row) || columns_[column].type != kText) return {};
    return database_->ReadText(StoredTextNumber(column, row));
}

int TableReader::CompareCell(int column, int row, const CellKey& key, int type) const {
    if (type == kText) return CompareTextIgnoringCase(CellText(column, row), key.text);
    if (CellSize(type) == 0) return -1;
    std::int64_t cell = 0;
    ReadCell(cell, column, row);
    return Sign(CastToType(cell, type) - CastToType(key.number, type));
}

int TableReader::CompareTextPrefix(int column, int row, std::string_view key, int n) const {
    if (n <= 0) return 0;
    auto limit = static_cast<std::size_t>(n);
    return CompareTextIgnoringCase(std::string_view(CellText(column, row)).substr(0, limit),
                                   key.substr(0, limit));
}

int TableReader::FindRow(const CellKey& key, int column) const {
    return FindFirstRow(static_cast<int>(rowCount_),
                        [&](int row) { return CompareCell(column, row, key); });
}

}  // namespace vg
