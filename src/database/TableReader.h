#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/ContentDatabase.h"

namespace vg {

// A search or comparison key: a number (taken as the column's type) or a text.
struct CellKey {
    CellKey(std::int64_t n) : number(n) {}
    CellKey(int n) : number(n) {}
    CellKey(std::uint32_t n) : number(n) {}
    CellKey(std::string_view t) : text(t) {}
    CellKey(const char* t) : text(t) {}
    CellKey(const std::string& t) : text(t) {}

    std::int64_t number = 0;
    std::string_view text;
};

// Reads the cells of one table. Cheap to open; holds no file data of its own.
class TableReader {
  public:
    explicit TableReader(ContentDatabase& database) : database_(&database) {}
    TableReader(ContentDatabase& database, int table);
    virtual ~TableReader() = default;

    void OpenTable(int table);

    int TableNumber() const { return tableNumber_; }
    std::uint32_t RowCount() const { return rowCount_; }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    // The column's type (the type byte without its flags); 0 for a column the table lacks.
    int ColumnType(int column) const;
    std::uint8_t ColumnTypeByte(int column) const;
    int ColumnWidth(int column) const;
    int ColumnLabelLength(int column) const;
    std::string ColumnLabel(int column) const;

    // A Text cell; false for another type, a column the table lacks or a row out of range,
    // and then `text` is left as it was.
    bool ReadCell(std::string& text, int column, int row) const;
    // A numeric cell, with its type's sign; false as above.
    bool ReadCell(std::int64_t& number, int column, int row) const;

    // The Strings.pdb record a Text cell names; kNoText for "no text" and for a cell that
    // cannot be read. Tells an empty text from no text, which ReadCell does not.
    std::uint32_t TextNumber(int column, int row) const;

    // For Text the text's length (0 for no text); otherwise the cell size.
    int CellLength(int column, int row) const;
    // -1, 0 or 1: the cell against the key under `type`; an unreadable cell counts as 0 or "".
    int CompareCell(int column, int row, const CellKey& key, int type) const;
    int CompareCell(int column, int row, const CellKey& key) const {
        return CompareCell(column, row, key, ColumnType(column));
    }
    // The first n characters of the row's text against the key, letter case ignored.
    int CompareTextPrefix(int column, int row, std::string_view key, int n) const;
    // First row whose cell equals the key, by halving search on a column sorted ascending; or -1.
    int FindRow(const CellKey& key, int column) const;

  protected:
    ContentDatabase& Database() const { return *database_; }

  private:
    struct Column {
        ColumnDescriptor descriptor;
        int type = 0;
        int cellSize = 0;
        std::uint32_t cellOffset = 0;
    };

    bool HasCell(int column, int row) const;
    std::uint32_t StoredTextNumber(int column, int row) const;
    // A Text cell's bytes; empty for a cell that cannot be read.
    std::string CellText(int column, int row) const;

    ContentDatabase* database_;
    int tableNumber_ = -1;
    std::uint32_t dataRecord_ = 0;
    std::uint32_t rowCount_ = 0;
    std::vector<Column> columns_;
    std::uint32_t rowSize_ = 0;
    int prefixCount_ = 0;
    std::uint64_t rowsOffset_ = 0;
};

// Compares texts byte by byte with ASCII letters folded to lower case; -1, 0 or 1.
int CompareTextIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vg
