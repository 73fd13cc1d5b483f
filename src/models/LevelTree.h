#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/TableReader.h"

namespace vg {

class ContentDatabase;

// Where a tree item's entry lies: the table field (table number + 1) of its level table and its
// own key there. Kept as two numbers, so keys past 9999 never run into the next table.
struct TreeItemValue {
    int tableField = 0;
    int key = 0;
    bool operator==(const TreeItemValue&) const = default;
};

// One entry of a level as a tree item shows it. `firstChildLabel` is the label of its first
// child row, empty when it has no labelled child (and so gets no placeholder).
struct TreeRow {
    TreeItemValue value;
    std::string label;
    std::string firstChildLabel;
};

// What a fill asks of the tree: rebuild it or keep its items, the entry to open the path to,
// and whether anything is shown at all.
struct TreeFill {
    bool rebuild = false;
    bool fillsNothing = false;
    int requestedLevel = 0;     // 0-based level of the requested table
    std::vector<int> pathKeys;  // the requested entry's key on levels 0 ... requested level
    bool HasPath() const { return !pathKeys.empty(); }
};

// The levels of a multi-level page as a lazily opened tree: which rows each item shows, which
// children an item has, and where a requested entry lies. Level tables follow one another: a
// row of level k names its ancestors' keys in columns 0 ... k - 1 and its own key in column k;
// rows below the top are sorted by their parent key. Table pages keep a link column before the
// last level's label; trees with a pane keep each label right after the key.
class LevelTree {
  public:
    enum class Kind { TablePage, TreeWithPane };

    LevelTree(ContentDatabase& database, Kind kind);
    ~LevelTree();

    // Opens the page that holds table `tableField` - 1 (reusing it when it is the page already
    // open) and works out the path to `record` on that table's level (0: no record).
    TreeFill Prepare(int tableField, int record);

    int FirstTableField() const { return firstTableField_; }
    int LevelCount() const { return static_cast<int>(levels_.size()); }
    const std::string& Title() const { return title_; }

    // The rows of level 0 with a label, in row order.
    std::vector<TreeRow> TopRows() const;
    // The rows under an item, in row order; none for an item of the last level.
    std::vector<TreeRow> ChildRows(const TreeItemValue& parent) const;
    // 0-based level of an item's table on the open page; -1 when it is not one of its tables.
    int LevelOf(const TreeItemValue& value) const;

    // The history title of an item: the page title up to its first space at or after the
    // eighth character, without a ":" before it, then ": " and the item's text; or only the
    // item's text when the title has no such space. UTF-8 throughout.
    std::string HistoryTitle(const std::string& itemText) const;
    // The link stored for a table-page item on the last level: the first last-level row under
    // the item; empty when there is none or it has no link.
    std::string LeafLink(const TreeItemValue& value) const;

  private:
    int LabelColumn(int level) const;
    TreeRow RowAt(int level, int row) const;
    std::string FirstChildLabel(int level, int key) const;

    ContentDatabase& database_;
    Kind kind_;
    int firstTableField_ = 0;
    int previousTableField_ = -1;
    std::string title_;
    std::vector<std::unique_ptr<TableReader>> levels_;
};

}  // namespace vg
