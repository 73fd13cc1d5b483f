#pragma once

#include "models/LevelTree.h"
#include "views/tree/TreeControl.h"

namespace vg {

class ContentDatabase;

// Fills a tree control with the levels of a multi-level page as its items are opened: each
// item shows one row, an item with a labelled child gets a placeholder child until it is first
// opened, and a fill for a record opens the path to the record's item and leaves it pending.
class TreeFiller {
  public:
    TreeFiller(ContentDatabase& database, LevelTree::Kind kind, TreeControl& tree);

    // Rebuilds the tree for the page of table `tableField` - 1, or keeps it when the same page is
    // asked again for a record, and marks that record's item pending.
    const TreeFill& Fill(int tableField, int record);
    // Reads an item's children on first use; with `path`, goes on down the requested path.
    void ExpandItem(QTreeWidgetItem* item, const TreeItemValue& value, bool path);
    // Chooses the pending item, if a fill left one, and shows it.
    void SelectPendingItem();

    bool HasPendingItem() const { return pendingItem_ != nullptr; }
    const LevelTree& Levels() const { return levels_; }

  private:
    void InsertRow(QTreeWidgetItem* parent, const TreeRow& row);
    // On the path to the requested entry: marks the item pending on its level, else opens it.
    void FollowPath(QTreeWidgetItem* item, int level);

    LevelTree levels_;
    TreeControl& tree_;
    TreeFill fill_;
    QTreeWidgetItem* pendingItem_ = nullptr;
};

}  // namespace vg
