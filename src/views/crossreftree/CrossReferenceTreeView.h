#pragma once

#include <optional>
#include <string>

#include "models/CrossReferenceTree.h"
#include "views/tree/ViewBase.h"

namespace vg {

// The way into a cross-reference grid: "Compare All" and the groups of both header hierarchies,
// the whole tree built at once. Choosing a group with sub-groups opens it and records it in the
// history; choosing "Compare All" or any other group asks for the grid of its columns and records
// that grid.
class CrossReferenceTreeView : public ViewBase {
    Q_OBJECT
  public:
    CrossReferenceTreeView(ViewContext& context, QWidget* parent);

    // Rebuilds the tree for the page of the table. With a key, the group of that table and key
    // is opened and scrolled into view; without, the page is recorded in the history.
    void Fill(int table, int key);
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    void ItemSelected(QTreeWidgetItem* item) override;

    const CrossReferenceTree& Groups() const { return groups_; }

  signals:
    void historyEntryAdded(const std::string& title, const PlaceRequest& place);
    void gridRequested(const PlaceRequest& place);

  private:
    void InsertGroup(QTreeWidgetItem* parent, const CrossReferenceGroup& group,
                     const TreeItemValue& wanted);

    CrossReferenceTree groups_;
    QTreeWidgetItem* itemToSelect_ = nullptr;
    // Set while Fill chooses the requested group: that choice opens it and nothing more.
    bool filling_ = false;
};

}  // namespace vg
