#include "models/CrossReferenceTree.h"

#include "database/ContentDatabase.h"
#include "models/CrossReferencePage.h"
#include "models/CrossReferenceRequest.h"
#include "models/PageRoles.h"

namespace vg {

namespace {

std::vector<LevelTable> OpenLevels(ContentDatabase& database, int firstTable, int count) {
    std::vector<LevelTable> levels;
    for (int level = 0; level < count; ++level)
        levels.emplace_back(database, firstTable + level, level);
    return levels;
}

// The level of the table within the hierarchy; -1 when it is not one of its group levels.
int LevelIn(const std::vector<LevelTable>& levels, int table) {
    if (levels.empty()) return -1;
    const int level = table - levels.front().Reader().TableNumber();
    return level >= 0 && level < static_cast<int>(levels.size()) - 1 ? level : -1;
}

}  // namespace

bool CrossReferenceTree::Load(int table) {
    firstTable_ = PageRoles::FirstTable(database_, table);
    title_ = database_.PageTitle(firstTable_);
    const std::optional<CrossReferencePage> page = CrossReferencePage::Read(database_, table);
    // Without its layout the page still has a grid to ask for: an empty one under its title.
    cellsTable_ = page ? page->cellsTable : firstTable_;
    firstLevels_.clear();
    secondLevels_.clear();
    items_ = {{kCompareAll, {firstTable_ + 1, 0}, false, {}}};
    if (!page) return false;
    firstLevels_ = OpenLevels(database_, page->firstTable, page->firstLevels);
    secondLevels_ = OpenLevels(database_, page->SecondTable(), page->secondLevels);
    // A hierarchy of one level has no groups: its only table holds the grid's headers.
    for (const std::vector<LevelTable>* levels : {&firstLevels_, &secondLevels_})
        if (levels->size() > 1)
            for (CrossReferenceGroup& group : Groups(*levels, 0, 0))
                items_.push_back(std::move(group));
    return true;
}

std::vector<CrossReferenceGroup> CrossReferenceTree::Groups(const std::vector<LevelTable>& levels,
                                                            int level, int parentKey) const {
    // Every level but the leaf.
    const int count = static_cast<int>(levels.size());
    std::vector<CrossReferenceGroup> groups;
    const LevelTable& table = levels[level];
    const auto under = [&](int row) {
        return level == 0 || table.Key(row, level - 1) == parentKey;
    };
    for (int row = level == 0 ? 0 : table.FirstRowUnder(level - 1, parentKey);
         row >= 0 && row < table.RowCount() && under(row); ++row) {
        std::string label = table.Label(row);
        if (label.empty()) continue;
        const int key = level == 0 ? row + 1 : table.Key(row, level);
        CrossReferenceGroup group{std::move(label),
                                  {table.Reader().TableNumber() + 1, key},
                                  HasSubGroups(levels, level, key),
                                  {}};
        if (level + 1 < count - 1) group.subGroups = Groups(levels, level + 1, key);
        groups.push_back(std::move(group));
    }
    return groups;
}

bool CrossReferenceTree::HasSubGroups(const std::vector<LevelTable>& levels, int level,
                                      int key) const {
    // Only a group above the last group level can have sub-groups.
    if (level + 2 >= static_cast<int>(levels.size())) return false;
    const LevelTable& below = levels[level + 1];
    const int row = below.FirstRowUnder(level, key);
    return row >= 0 && !below.Label(row).empty();
}

int CrossReferenceTree::LeafGroup(const std::vector<LevelTable>& levels, int level, int key) {
    const LevelTable& leaf = levels.back();
    const int row = leaf.FirstRowUnder(level, key);
    return row < 0 ? 0 : leaf.Key(row, leaf.Level() - 1);
}

std::optional<GroupChoice> CrossReferenceTree::Choose(const TreeItemValue& value,
                                                      const std::string& itemText) const {
    const int table = value.tableField - 1;
    const auto key = static_cast<std::uint16_t>(value.key);
    GroupChoice choice{HistoryTitle(itemText), {cellsTable_ + 1, {0, kGridModeAll}, {}}, true};
    if (table == firstTable_ && key == 0) return choice;

    const int firstLevel = LevelIn(firstLevels_, table);
    const int secondLevel = LevelIn(secondLevels_, table);
    if (firstLevel < 0 && secondLevel < 0) return std::nullopt;
    const bool first = firstLevel >= 0;
    const std::vector<LevelTable>& levels = first ? firstLevels_ : secondLevels_;
    const int level = first ? firstLevel : secondLevel;
    // A group with sub-groups only opens; the tree has opened it already.
    if (HasSubGroups(levels, level, key)) {
        choice.place = {value.tableField, {key}, {}};
        choice.opensGrid = false;
        return choice;
    }
    // The first hierarchy's groups are columns only in the transposed grid.
    const auto group = static_cast<std::uint16_t>(LeafGroup(levels, level, key));
    choice.place.records = {group, first ? kGridModeTransposed : kGridModeGroup};
    return choice;
}

std::string CrossReferenceTree::HistoryTitle(const std::string& itemText) const {
    return GroupTitle(title_, itemText);
}

}  // namespace vg
