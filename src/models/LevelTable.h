#pragma once

#include <cstdint>
#include <string>

#include "database/LevelLayout.h"
#include "database/TableReader.h"

namespace vg {

// One level of a header hierarchy or question tree: a row of level k holds its ancestors' keys
// in columns 0 ... k - 1, its own key in column k and its label in column k + 1.
class LevelTable {
  public:
    LevelTable(ContentDatabase& database, int table, int level)
        : reader_(database, table), level_(level) {}

    int Level() const { return level_; }
    int RowCount() const { return static_cast<int>(reader_.RowCount()); }
    const TableReader& Reader() const { return reader_; }
    // The key of the row's ancestor on `level` (its own key on its own level); 0 when unreadable.
    int Key(int row, int level) const {
        std::int64_t key = 0;
        reader_.ReadCell(key, LevelKeyColumn(level), row);
        return static_cast<int>(key);
    }
    std::string Label(int row) const {
        std::string label;
        reader_.ReadCell(label, LevelLabelColumn(level_), row);
        return label;
    }
    // The first row whose ancestor on `level` has this key, or -1.
    int FirstRowUnder(int level, int key) const { return reader_.FindRow(CellKey(key), level); }

  private:
    TableReader reader_;
    int level_;
};

}  // namespace vg
