/*
 * Turns a tree item into the HTML for its pane. The item's table field and key pick a row; on an
 * inner level the next table is searched for children first, and their presence ends the work with
 * the head alone. A childless inner item is swapped for a row on the last level, whose columns are
 * then written out under the names TreeSectionLabel finds.
 */
#include "models/TreeRecord.h"

#include "database/CatalogLayout.h"
#include "database/ContentDatabase.h"
#include "database/TablePageLayout.h"
#include "database/TreePageLayout.h"

namespace vg {

std::string TreeSectionLabel(const std::string& labels, int column, int levelCount) {
    // Item 0 names the label column; section k is item k + 1.
    const int wanted = TreePageSectionLabel(column, levelCount) + 1;
    // With "Name| Dose|Route", section 0 wants item 1 and gives "Dose"; section 5 wants item 6,
    // but the loop stops at the last bar and keeps "Route".
    std::string label;
    std::size_t start = 0;
    for (int item = 0; item <= wanted; ++item) {
        const std::size_t bar = labels.find('|', start);
        label = labels.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (bar == std::string::npos) break;
        start = labels.find_first_not_of(' ', bar + 1);
        // A list that ends in "|" gives an empty last label; `start` must not pass the end, or
        // substr would throw.
        if (start == std::string::npos) start = labels.size();
    }
    return wanted >= 0 ? label : std::string();
}

namespace {

// The first row of `reader` whose `column` holds `key`, or -1.
int FirstRowWith(const TableReader& reader, int column, int key) {
    return reader.FindRow(CellKey(key), column);
}

}  // namespace

TreeRecord ComposeTreeRecord(ContentDatabase& database, std::optional<TreeItemValue> item) {
    TreeRecord record;
    record.html = kTreeRecordHead;
    if (item && item->tableField > 0) {
        // Table fields count from 1 and table numbers from 0, so field 5 is table 4.
        int table = item->tableField - 1;
        int key = item->key;
        const int level = database.TableLevel(table);
        const int levelCount = database.LevelCount(table);
        if (level >= 1 && level < levelCount) {
            TableReader children(database, table + 1);
            const int child = FirstRowWith(children, ParentKeyColumn(level), key);
            std::string label;
            if (child >= 0) children.ReadCell(label, LevelLabelColumn(level), child);
            // A child row with no readable label does not count as a child, and the item is then
            // treated as childless.
            if (!label.empty()) {
                record.ended = false;
                return record;
            }
            // The levels of a tree are consecutive tables: table 10 at level 1 of 3 has its last
            // level in table 10 - 1 + 3 = 12.
            const int lastTable = table - level + levelCount;
            TableReader last(database, lastTable);
            const int row = FirstRowWith(last, LevelKeyColumn(level - 1), key);
            // Without a matching row, table and key stay as they were and the sections come from
            // the item's own table.
            if (row >= 0) {
                std::int64_t ownKey = 0;
                last.ReadCell(ownKey, LevelKeyColumn(levelCount - 1), row);
                key = static_cast<int>(ownKey);
                table = lastTable;
            }
        }
        if (level >= 1) {
            TableReader entries(database, table);
            TableReader catalog(database, database.CatalogTable());
            std::string labels;
            // Read only now because `table` may have moved to the last level above; the catalog
            // row is the table number.
            catalog.ReadCell(labels, kCatalogLabels, table);
            std::string body;
            int anchor = 0;
            for (int column = TreePageFirstSection(levelCount); column < entries.ColumnCount();
                 ++column) {
                std::string text;
                // The key is used as a row number plus one, with no search, so last-level keys
                // must number the rows from 1 in order.
                if (!entries.ReadCell(text, column, key - 1) || text.empty()) continue;
                const std::string label = TreeSectionLabel(labels, column, levelCount);
                // Text without a label is still shown but takes no anchor number, which keeps
                // entry n of `sections` matched to anchor n.
                if (!label.empty()) {
                    body += "<B><A NAME=\"" + std::to_string(anchor++) + "\"></A>" + label +
                            ":</B><BR>";
                    record.sections.push_back(label);
                }
                body += text + "<BR><BR>";
            }
            record.html += body;
        }
    }
    record.html += kTreeRecordTail;
    return record;
}

}  // namespace vg
