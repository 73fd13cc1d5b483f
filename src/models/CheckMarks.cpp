/*
 * Keeps the marks in a vector indexed by row; added rows start unchecked, and single-row changes
 * outside the list do nothing.
 */
#include "models/CheckMarks.h"

#include <algorithm>

namespace vg {

void CheckMarks::Toggle(int row) {
    if (InRange(row)) marks_[row] = !marks_[row];
}

void CheckMarks::ClearAll() {
    std::fill(marks_.begin(), marks_.end(), false);
}

void CheckMarks::AppendRows(int count) {
    if (count > 0) marks_.insert(marks_.end(), count, false);
}

void CheckMarks::RemoveRow(int row) {
    if (InRange(row)) marks_.erase(marks_.begin() + row);
}

// With 5 rows, a window of 3 from row 4 holds row 4's mark and then two false.
std::vector<bool> CheckMarks::Window(int top, int count) const {
    std::vector<bool> window(count > 0 ? count : 0, false);
    for (int k = 0; k < count; ++k) window[k] = IsChecked(top + k);
    return window;
}

}  // namespace vg
