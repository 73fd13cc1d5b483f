/*
 * Walks an open database through its cursors, searches and look-ups, and folds what comes back
 * into one unsigned sum. It asks for tables outside the valid range on purpose, so the database
 * must answer such calls without failing. The sum may wrap, which is well defined for an unsigned
 * type.
 */
#include "support/ContentWalk.h"

#include "database/ContentDatabase.h"
#include "database/TableCursor.h"
#include "pages/PageDirectory.h"

namespace vg::test {

namespace {
// These caps bound the walk whatever counts the database reports.
constexpr int kMaxTables = 64;
constexpr std::uint32_t kMaxRows = 64;
}  // namespace

std::uint64_t ReadEverything(ContentDatabase& database) {
    std::uint64_t sum = database.ReadDatabaseName().size();
    int tables = database.TableCount() < kMaxTables ? database.TableCount() : kMaxTables;
    // Starts one below the first table and ends two past the last index: for 3 tables it visits -1
    // to 4.
    for (int table = -1; table <= tables + 1; ++table) {
        TableCursor cursor(database, table);
        sum += cursor.RowCount() + cursor.ColumnCount();
        for (int column = 0; column < cursor.ColumnCount(); ++column) {
            sum += cursor.ColumnLabel(column).size() + cursor.ColumnLabelLength(column) +
                   cursor.ColumnWidth(column);
        }
        std::uint32_t rows = 0;
        // The row count also ends the loop if NextRow keeps returning rows.
        for (int row = cursor.FirstRow(); row >= 0 && rows < kMaxRows;
             row = cursor.NextRow(), ++rows) {
            for (int column = 0; column < cursor.ColumnCount(); ++column) {
                std::string text;
                std::int64_t number = 0;
                // Both reads are tried on each column whatever its type. The values start out
                // empty and zero, so they are defined even if a read sets nothing.
                cursor.ReadCurrent(text, column);
                cursor.ReadCurrent(number, column);
                sum += text.size() + static_cast<std::uint64_t>(number) +
                       cursor.CellLength(column, row);
                sum +=
                    static_cast<std::uint64_t>(cursor.CompareTextPrefix(column, row, "ab", 2) + 1);
                sum += static_cast<std::uint64_t>(cursor.FindRow(CellKey(number), column) + 1);
                sum += static_cast<std::uint64_t>(cursor.FindRow(CellKey(text), column) + 1);
            }
        }
        sum += static_cast<std::uint64_t>(database.PageKind(table)) +
               database.PageTitle(table).size() +
               static_cast<std::uint64_t>(database.PageTitleLength(table) +
                                          database.TableLevel(table) + database.LevelCount(table) +
                                          database.PageOfTable(table));
        for (int k = -1; k < 3; ++k) sum += database.TableLabel(table, k).size();
        std::uint32_t uid = 0;
        for (int record = 0; record < 3; ++record)
            if (database.LinkToUid(uid, table + 1, record)) {
                // Takes the uid just found back to a link, which exercises the look-up in both
                // directions.
                int field = 0, back = 0;
                sum += uid + database.UidToLink(field, back, uid);
            }
    }
    sum += static_cast<std::uint64_t>(
        database.FindTable("Index_01") + database.FirstTableOfKind(1002) +
        database.MaxPageTitleLength() + database.MaxTableLabelsLength());
    PageDirectory directory;
    directory.Build(database);
    // A database without this page adds 0.
    sum += directory.Find("Notes").value_or(0);
    return sum;
}

}  // namespace vg::test
