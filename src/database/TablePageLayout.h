#pragma once

#include "database/LevelLayout.h"

// A table page (page kind 1002): N level tables laid out as LevelLayout.h says, except that the
// last level (N - 1) holds a link column between its own key and its label, and its sections
// after the label.
namespace vg {

// Text on the last level: a link address the entry leads straight to, or empty.
constexpr int TablePageLinkColumn(int levelCount) {
    return levelCount;
}
// Text: the entry's label (the content page's heading).
constexpr int TablePageLabelColumn(int level, int levelCount) {
    return level == levelCount - 1 ? levelCount + 1 : LevelLabelColumn(level);
}
// Text: the first section of the last level; the sections run to its last column.
constexpr int TablePageFirstSection(int levelCount) {
    return levelCount + 2;
}
// The label of section column `column` in the last level's label list, counted after the list's
// first "|"; -1 (the text before the first "|") names the label column.
constexpr int TablePageSectionLabel(int column, int levelCount) {
    return column - TablePageFirstSection(levelCount);
}
// The first column a content page shows for an entry on 1-based `level`: the sections for an
// entry of the last level; for an entry above it, its last-level row's label comes first.
constexpr int ContentPageFirstColumn(int level, int levelCount) {
    return level == levelCount ? TablePageFirstSection(levelCount)
                               : TablePageLabelColumn(levelCount - 1, levelCount);
}

}  // namespace vg
