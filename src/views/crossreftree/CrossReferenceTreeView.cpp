#include "views/crossreftree/CrossReferenceTreeView.h"

#include "platform/QtText.h"

namespace vg {

CrossReferenceTreeView::CrossReferenceTreeView(ViewContext& context, QWidget* parent)
    : ViewBase(context, parent), groups_(context.database) {}

std::optional<std::string> CrossReferenceTreeView::LoadPlace(const PlaceRequest& place) {
    Fill(place.Table(), place.FirstRecord());
    return std::string();
}

void CrossReferenceTreeView::Fill(int table, int key) {
    filling_ = true;
    groups_.Load(table);
    SetTitle(groups_.Title());
    Show(0, true);
    Tree().RemoveAllItems();
    itemToSelect_ = nullptr;
    const TreeItemValue wanted{table + 1, key};
    for (const CrossReferenceGroup& group : groups_.Items()) InsertGroup(nullptr, group, wanted);

    if (key != 0) {
        // Choosing the group opens it, and the branch it lies in.
        if (itemToSelect_) Tree().SelectItem(itemToSelect_);
    } else {
        emit historyEntryAdded(groups_.Title(), PlaceRequest{groups_.FirstTable() + 1, {0}, {}});
    }
    Tree().setFocus();
    Show(1, true);
    // Scrolled once laid out: the group's parent, or the group itself at the top level.
    if (itemToSelect_)
        Tree().scrollToItem(itemToSelect_->parent() ? itemToSelect_->parent() : itemToSelect_);
    filling_ = false;
}

void CrossReferenceTreeView::InsertGroup(QTreeWidgetItem* parent, const CrossReferenceGroup& group,
                                         const TreeItemValue& wanted) {
    QTreeWidgetItem* item = InsertItem(parent, FromUtf8(group.label), group.value);
    // "Compare All" is never the group asked for: a request without a key selects nothing.
    if (group.value == wanted && wanted.key != 0) itemToSelect_ = item;
    for (const CrossReferenceGroup& subGroup : group.subGroups) InsertGroup(item, subGroup, wanted);
}

void CrossReferenceTreeView::ItemSelected(QTreeWidgetItem* item) {
    if (!item || filling_) return;
    const std::optional<GroupChoice> choice =
        groups_.Choose(GetItemParam(item), ToUtf8(item->text(0)));
    if (!choice) return;
    if (choice->opensGrid) emit gridRequested(choice->place);
    emit historyEntryAdded(choice->historyTitle, choice->place);
}

}  // namespace vg
