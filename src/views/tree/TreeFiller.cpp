/*
 * Builds tree items from LevelTree's rows, one level at a time. Fill rebuilds the top level when
 * needed and then walks the requested path: FollowPath and ExpandItem call each other, one level
 * deeper each time, until the item on the requested level is left in pendingItem_.
 * SelectPendingItem chooses that item in a separate, later call.
 */
#include "views/tree/TreeFiller.h"

#include <QScrollBar>

#include "platform/QtText.h"
#include "text/Utf8.h"

namespace vg {

TreeFiller::TreeFiller(ContentDatabase& database, LevelTree::Kind kind, TreeControl& tree)
    : levels_(database, kind), tree_(tree) {}

void TreeFiller::InsertRow(QTreeWidgetItem* parent, const TreeRow& row) {
    QTreeWidgetItem* item = tree_.InsertItem(parent, ToQString(Utf8Decode(row.label)), row.value);
    if (!row.firstChildLabel.empty())
        tree_.InsertItem(item, ToQString(Utf8Decode(row.firstChildLabel)),
                         {TreeControl::kPlaceholderField, 0});
}

const TreeFill& TreeFiller::Fill(int tableField, int record) {
    // A rebuild deletes the items, so the old pointer is dropped first.
    pendingItem_ = nullptr;
    tree_.setUpdatesEnabled(false);
    fill_ = levels_.Prepare(tableField, record);
    if (!fill_.fillsNothing) {
        if (fill_.rebuild) {
            tree_.RemoveAllItems();
            tree_.horizontalScrollBar()->setValue(0);
            for (const TreeRow& row : levels_.TopRows()) InsertRow(nullptr, row);
        }
        // Items are found by their keys, so a level-0 row without a label shifts nothing.
        if (fill_.HasPath()) {
            for (int i = 0; i < tree_.topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = tree_.topLevelItem(i);
                if (TreeControl::ItemValue(item).key == fill_.pathKeys[0]) {
                    FollowPath(item, 0);
                    break;
                }
            }
        }
    }
    tree_.setUpdatesEnabled(true);
    return fill_;
}

void TreeFiller::FollowPath(QTreeWidgetItem* item, int level) {
    if (level == fill_.requestedLevel) {
        pendingItem_ = item;
    } else {
        ExpandItem(item, TreeControl::ItemValue(item), true);
    }
}

void TreeFiller::ExpandItem(QTreeWidgetItem* item, const TreeItemValue& value, bool path) {
    const bool fillsChildren = tree_.RemovePlaceholder(item);
    const int level = levels_.LevelOf(value);
    if (level < 0 || level + 1 >= levels_.LevelCount()) return;
    if (fillsChildren) {
        for (const TreeRow& row : levels_.ChildRows(value)) InsertRow(item, row);
    }
    const int childLevel = level + 1;
    // With pathKeys {4, 9, 2}, the level-0 item with key 4 looks for its child with key 9, and
    // that one for 2. A key that is not found leaves nothing pending.
    if (!path || childLevel >= static_cast<int>(fill_.pathKeys.size())) return;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (TreeControl::ItemValue(child).key == fill_.pathKeys[childLevel]) {
            FollowPath(child, childLevel);
            return;
        }
    }
}

void TreeFiller::SelectPendingItem() {
    if (!pendingItem_) return;
    QTreeWidgetItem* item = pendingItem_;
    // Cleared before SelectItem, so handlers that run during it already see HasPendingItem() as
    // false.
    pendingItem_ = nullptr;
    tree_.SelectItem(item);
    // Following the path read the children without opening the items; scrolling to the item also
    // opens its closed parents.
    tree_.scrollToItem(item);
}

}  // namespace vg
