#pragma once

#include <cstdint>
#include <string>

#include "views/tree/TreeFiller.h"
#include "views/tree/ViewBase.h"

namespace vg {

// A table page (a run of level tables) as a tree, one tree level per level table, filled as
// items are opened. Choosing an item with children opens it and records it in the history;
// choosing one without follows its stored link, or shows its entry as a content page.
class TableTreeView : public ViewBase {
    Q_OBJECT
  public:
    TableTreeView(ViewContext& context, QWidget* parent);

    // Fills the tree for table `tableField` - 1 and marks the record's item pending. False when
    // the table is the last level of a page of two or more levels: nothing is filled then.
    bool Fill(int tableField, int record);
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;

    void SelectPendingItem() override { filler_.SelectPendingItem(); }
    void ExpandItem(QTreeWidgetItem* item, const TreeItemValue& value, bool path) override {
        filler_.ExpandItem(item, value, path);
    }
    void ItemSelected(QTreeWidgetItem* item) override;
    bool HasPendingItem() const override { return filler_.HasPendingItem(); }

  signals:
    void historyEntryAdded(const std::string& title, int tableField, std::uint16_t record);
    void linkFollowed(const std::string& link);
    void placeRequested(int tableField, std::uint16_t record);

  private:
    TreeFiller filler_;
};

}  // namespace vg
