#include "pages/TableLinks.h"

#include "database/ContentDatabase.h"
#include "database/PageKind.h"
#include "database/TablePageLayout.h"
#include "database/TableReader.h"

namespace vg {

namespace {

// Label of a row of the level table at 0-based `level` of a page of `levelCount` levels: the
// last level keeps a link column before its label.
std::string LevelLabel(const TableReader& reader, int level, int levelCount, int row) {
    std::string label;
    reader.ReadCell(label, TablePageLabelColumn(level, levelCount), row);
    return label;
}
}  // namespace

std::optional<std::string> FindDirectLink(ContentDatabase& database, int tableField, int record) {
    const int table = tableField - 1;
    if (database.PageKind(table) != kTablePage) return std::nullopt;
    const int level = database.TableLevel(table);
    const int levelCount = database.LevelCount(table);
    if (level < 1) return std::nullopt;
    if (level < levelCount) {
        // The next level down is table number `tableField`, 0-based level `level`.
        TableReader children(database, tableField);
        const int child = children.FindRow(CellKey(record), ParentKeyColumn(level));
        if (child >= 0 && !LevelLabel(children, level, levelCount, child).empty())
            return std::nullopt;
    }
    TableReader last(database, table - level + levelCount);
    const int row = last.FindRow(CellKey(record), LevelKeyColumn(level - 1));
    if (row < 0) return std::nullopt;
    std::string link;
    last.ReadCell(link, TablePageLinkColumn(levelCount), row);
    if (link.empty()) return std::nullopt;
    return link;
}

bool HasChildren(ContentDatabase& database, int tableField, int record) {
    const int table = tableField - 1;
    const int level = database.TableLevel(table);
    const int levelCount = database.LevelCount(table);
    if (level < 1 || level >= levelCount) return false;
    TableReader children(database, tableField);
    const int child = children.FindRow(CellKey(record), ParentKeyColumn(level));
    return child >= 0 && !LevelLabel(children, level, levelCount, child).empty();
}

}  // namespace vg
