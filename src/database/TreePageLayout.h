#pragma once

#include "database/LevelLayout.h"

// A tree with an HTML pane (page kind 1000): N level tables laid out as LevelLayout.h says, every
// level with its label after its own key; the last level's sections (Text) follow its label.
namespace vg {

constexpr int TreePageFirstSection(int levelCount) {
    return LevelLabelColumn(levelCount - 1) + 1;
}
// The label of section column `column` in the last level's label list, counted after the list's
// first "|".
constexpr int TreePageSectionLabel(int column, int levelCount) {
    return column - TreePageFirstSection(levelCount);
}

}  // namespace vg
