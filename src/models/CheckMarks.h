#pragma once

#include <vector>

namespace vg {

// One check mark per row of a list whose window shows only some rows, kept in row order so a
// mark follows its row when rows before it go.
class CheckMarks {
  public:
    explicit CheckMarks(int rows = 0) : marks_(rows > 0 ? rows : 0, false) {}

    int RowCount() const { return static_cast<int>(marks_.size()); }
    // False beyond the last row.
    bool IsChecked(int row) const { return InRange(row) && marks_[row]; }
    // A row beyond the last is ignored.
    void Toggle(int row);
    void ClearAll();
    void AppendRows(int count);
    // Drops the row's mark; later marks move up with their rows. A row beyond the last is
    // ignored.
    void RemoveRow(int row);
    // The marks of `count` rows from `top`, false for rows past the end: what the check boxes
    // of a window starting at `top` show.
    std::vector<bool> Window(int top, int count) const;

  private:
    bool InRange(int row) const { return row >= 0 && row < RowCount(); }

    std::vector<bool> marks_;
};

}  // namespace vg
