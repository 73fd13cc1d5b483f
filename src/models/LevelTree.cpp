/*
 * Presents a hierarchy spread over consecutive tables as rows of a tree, read one level at a time.
 * Prepare comes first: it finds the page behind a table field, opens a reader per level when
 * needed and returns the keys that lead to the requested record. TopRows then gives the roots and
 * ChildRows the rows below an item. Both build their rows in RowAt, whose values serve later as
 * arguments to ChildRows and LeafLink.
 */
#include "models/LevelTree.h"

#include "database/ContentDatabase.h"
#include "database/TablePageLayout.h"

namespace vg {

namespace {
// The history title keeps the page title's first word or words, up to a space from here on.
constexpr std::size_t kTitlePrefixStart = 7;
}  // namespace

LevelTree::LevelTree(ContentDatabase& database, Kind kind) : database_(database), kind_(kind) {}

LevelTree::~LevelTree() = default;

int LevelTree::LabelColumn(int level) const {
    return kind_ == Kind::TablePage ? TablePageLabelColumn(level, LevelCount())
                                    : LevelLabelColumn(level);
}

TreeFill LevelTree::Prepare(int tableField, int record) {
    TreeFill fill;
    const int table = tableField - 1;
    // Table fields are table numbers plus one, and levels count from 1. Field 43 is table 42; if
    // that is on level 3, the page starts at field 41 and the requested level, counted from 0, is
    // 2.
    const int level = database_.TableLevel(table);
    if (level < 1) {
        fill.fillsNothing = true;
        return fill;
    }
    // A page's levels are consecutive tables, level 1 first.
    const int firstField = tableField - (level - 1);
    fill.requestedLevel = level - 1;

    // Record 0 forces a rebuild even on the same page; another record there keeps the open
    // readers.
    fill.rebuild = firstField != previousTableField_ || record == 0;
    if (fill.rebuild) {
        title_ = database_.PageTitle(table);
        levels_.clear();
        const int levelCount = database_.LevelCount(table);
        for (int level = 0; level < levelCount; ++level)
            levels_.push_back(std::make_unique<TableReader>(database_, firstField - 1 + level));
        firstTableField_ = firstField;
        previousTableField_ = firstField;
    }
    // The last level of a table page has no fill of its own, but the title and readers are already
    // those of the new page.
    if (kind_ == Kind::TablePage && fill.requestedLevel == LevelCount() - 1 && LevelCount() >= 2) {
        fill.fillsNothing = true;
        return fill;
    }
    if (record != 0 && fill.requestedLevel >= 0 && fill.requestedLevel < LevelCount()) {
        const TableReader& level = *levels_[fill.requestedLevel];
        // One row is enough for the whole path, since it holds its ancestors' keys beside its own:
        // keys 3, 7 and 12 in columns 0 to 2 open 3, then 7, then reach 12.
        const int row = level.FindRow(CellKey(record), LevelKeyColumn(fill.requestedLevel));
        // A record its level lacks opens no path and marks nothing.
        if (row >= 0) {
            for (int k = 0; k <= fill.requestedLevel; ++k) {
                std::int64_t key = 0;
                level.ReadCell(key, LevelKeyColumn(k), row);
                fill.pathKeys.push_back(static_cast<int>(key));
            }
        }
    }
    return fill;
}

TreeRow LevelTree::RowAt(int level, int row) const {
    const TableReader& reader = *levels_[level];
    TreeRow entry;
    std::int64_t key = 0;
    reader.ReadCell(key, LevelKeyColumn(level), row);
    entry.value = {firstTableField_ + level, static_cast<int>(key)};
    reader.ReadCell(entry.label, LabelColumn(level), row);
    entry.firstChildLabel = FirstChildLabel(level + 1, entry.value.key);
    return entry;
}

std::string LevelTree::FirstChildLabel(int level, int key) const {
    // RowAt asks for the level below its own, which for the last level does not exist; this test
    // must precede the indexing.
    if (level >= LevelCount()) return {};
    const TableReader& children = *levels_[level];
    const int row = children.FindRow(CellKey(key), ParentKeyColumn(level));
    std::string label;
    if (row >= 0) children.ReadCell(label, LabelColumn(level), row);
    return label;
}

std::vector<TreeRow> LevelTree::TopRows() const {
    std::vector<TreeRow> rows;
    if (levels_.empty()) return rows;
    const int count = static_cast<int>(levels_[0]->RowCount());
    for (int row = 0; row < count; ++row) {
        TreeRow entry = RowAt(0, row);
        if (!entry.label.empty()) rows.push_back(std::move(entry));
    }
    return rows;
}

int LevelTree::LevelOf(const TreeItemValue& value) const {
    const int level = value.tableField - firstTableField_;
    return level >= 0 && level < LevelCount() ? level : -1;
}

std::vector<TreeRow> LevelTree::ChildRows(const TreeItemValue& parent) const {
    std::vector<TreeRow> rows;
    const int level = LevelOf(parent);
    if (level < 0 || level + 1 >= LevelCount()) return rows;
    const int childLevel = level + 1;
    const TableReader& children = *levels_[childLevel];
    const int count = static_cast<int>(children.RowCount());
    // Starts at the row found for the parent and stops at the first with another parent, so it
    // relies on siblings lying next to each other.
    for (int row = children.FindRow(CellKey(parent.key), ParentKeyColumn(childLevel));
         row >= 0 && row < count &&
         children.CompareCell(ParentKeyColumn(childLevel), row, CellKey(parent.key)) == 0;
         ++row)
        rows.push_back(RowAt(childLevel, row));
    return rows;
}

std::string LevelTree::HistoryTitle(const std::string& itemText) const {
    std::string title;
    // For "Table 12: Doses" the search from index 7 passes over the space at 5 and finds the one
    // at 9. The colon before it is cut so that it is not doubled, and the item "Adults" gives
    // "Table 12: Adults". Without such a space the item's text stands alone.
    const std::size_t space = title_.find(' ', kTitlePrefixStart);
    if (space != std::string::npos) {
        std::size_t end = space;
        if (end > 0 && title_[end - 1] == ':') --end;
        title = title_.substr(0, end) + ": ";
    }
    return title + itemText;
}

std::string LevelTree::LeafLink(const TreeItemValue& value) const {
    const int level = LevelOf(value);
    if (kind_ != Kind::TablePage || level < 0) return {};
    const TableReader& last = *levels_.back();
    // Searches the last level by the item's key in the item's own level column, so an item higher
    // up gets the link of a leaf beneath it.
    const int row = last.FindRow(CellKey(value.key), LevelKeyColumn(level));
    std::string link;
    if (row >= 0) last.ReadCell(link, TablePageLinkColumn(LevelCount()), row);
    return link;
}

}  // namespace vg
