#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/LevelTable.h"
#include "models/LevelTree.h"
#include "pages/PlaceRequest.h"

namespace vg {

class ContentDatabase;

// An item of a cross-reference page's selection tree: "Compare All" or a group of one of its
// header hierarchies, with the groups under it.
struct CrossReferenceGroup {
    std::string label;          // UTF-8
    TreeItemValue value;        // its level table's field and its own key; key 0 for "Compare All"
    bool hasSubGroups = false;  // its first sub-group has a label
    std::vector<CrossReferenceGroup> subGroups;
};

// What choosing an item asks for: a history entry for its place, and the grid of that place
// when the item is not a group that only opens.
struct GroupChoice {
    std::string historyTitle;
    PlaceRequest place;
    bool opensGrid = false;
};

// The selection tree of a cross-reference page: "Compare All", then the groups of the first
// header hierarchy and those of the second, every level but the leaf (whose rows are the grid's
// headers, so a hierarchy of one level has none), groups without a label left out. Choosing a group
// without sub-groups asks for the grid of its columns: a group of the first hierarchy shows the
// grid transposed.
class CrossReferenceTree {
  public:
    static constexpr const char* kCompareAll = "Compare All";

    explicit CrossReferenceTree(ContentDatabase& database) : database_(database) {}

    // Reads the page that holds the table. A page not laid out as a cross-reference page gets
    // "Compare All" alone; false then.
    bool Load(int table);

    const std::string& Title() const { return title_; }
    int FirstTable() const { return firstTable_; }
    const std::vector<CrossReferenceGroup>& Items() const { return items_; }
    // What choosing the item of that value and text asks for; nothing for a value that is not
    // one of the page's items.
    std::optional<GroupChoice> Choose(const TreeItemValue& value,
                                      const std::string& itemText) const;
    // The page title up to its first ":", then the item's text ("Spectra: Penicillins").
    std::string HistoryTitle(const std::string& itemText) const;

  private:
    std::vector<CrossReferenceGroup> Groups(const std::vector<LevelTable>& levels, int level,
                                            int parentKey) const;
    bool HasSubGroups(const std::vector<LevelTable>& levels, int level, int key) const;
    // The parent key of the first leaf row under the group: the group whose columns it shows.
    static int LeafGroup(const std::vector<LevelTable>& levels, int level, int key);

    ContentDatabase& database_;
    std::string title_;
    int firstTable_ = -1;
    int cellsTable_ = -1;
    std::vector<LevelTable> firstLevels_;
    std::vector<LevelTable> secondLevels_;
    std::vector<CrossReferenceGroup> items_;
};

}  // namespace vg
