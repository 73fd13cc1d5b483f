#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/LevelTree.h"

namespace vg {

class ContentDatabase;

// What the pane of a tree with a pane shows for an item: the record's sections as HTML between
// a fixed head and tail, each labelled section with a numbered anchor ("0", "1", ...), and the
// labels of those sections in anchor order for the jump list.
struct TreeRecord {
    // False for an item with children: the pane gets the head only and is left open.
    bool ended = true;
    std::string html;
    std::vector<std::string> sections;
};

inline constexpr const char* kTreeRecordHead = "<HTML><BODY LINK=#086BE7><FONT FACE='PPC_Font2'>";
inline constexpr const char* kTreeRecordTail = "</FONT></BODY></HTML>";

// The record of an item of a tree with a pane (no item: an empty page). An item of an inner
// level without children shows the first record beneath it on the last level.
TreeRecord ComposeTreeRecord(ContentDatabase& database, std::optional<TreeItemValue> item);

// Label of section column `column` of a last level: the label list names the label column
// first and then the sections in order, blanks after a "|" skipped; a list that runs out names
// every further column with its last item.
std::string TreeSectionLabel(const std::string& labels, int column, int levelCount);

}  // namespace vg
