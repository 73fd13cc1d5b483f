#pragma once

// Levelled pages (table pages, trees with an HTML pane, the header hierarchies of a
// cross-reference page and the questions of a decision tool) are runs of level tables. A row of
// level k (0-based) holds the keys of its ancestors on levels 0 ... k - 1 in columns 0 ... k - 1,
// its own key (its 1-based row number, UInt16) in column k and, on most levels, its label (Text)
// right after it. Rows below the top level are sorted by their parent key.
namespace vg {

// The column that holds the key of the row's ancestor on `level`, or its own key on its level.
constexpr int LevelKeyColumn(int level) {
    return level;
}
constexpr int ParentKeyColumn(int level) {
    return level - 1;
}
// The label of a row of `level`; the last level of a table page places it later
// (TablePageLayout.h).
constexpr int LevelLabelColumn(int level) {
    return level + 1;
}

}  // namespace vg
