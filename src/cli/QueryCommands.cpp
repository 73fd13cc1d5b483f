/*
 * Answers single questions about the opened database and prints the results as plain lines.
 * Commands that name a table resolve it first, and numeric arguments such as ROW and COLUMN go
 * through ArgumentNumber, before a TableReader is set on the table. A lookup that finds nothing
 * prints a value such as "absent" or "none" and still ends with kExitOk, while an argument that
 * cannot be used ends with kExitFailure.
 */
#include "cli/QueryCommands.h"

#include <ostream>

#include "database/CatalogLayout.h"
#include "database/ColumnType.h"
#include "database/TableReader.h"
#include "pages/PageDirectory.h"
#include "text/LinkAddress.h"

namespace vg {

namespace {

// Returns an argument as an int, or prints a message that calls it by the name in what and returns
// nothing. The limits are tested on the wider parsed value, because the cast could not keep a
// number beyond them: 2147483648 parses but is refused. The index is not checked here, so the
// command's argumentCount in kCommands has to be greater than it.
std::optional<int> ArgumentNumber(CommandContext& context, std::size_t index, const char* what) {
    auto number = ParseInteger(context.args[index]);
    if (!number || *number < INT32_MIN || *number > INT32_MAX) {
        context.err << "vgtool: " << what << " must be a number, not \"" << context.args[index]
                    << "\"\n";
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

}  // namespace

int RunInfo(ContentDatabase& database, CommandContext& context) {
    context.out << "name: " << database.ReadDatabaseName() << '\n'
                << "tables: " << database.TableCount() << '\n'
                << "strings: " << database.StringCount() << '\n';
    return kExitOk;
}

// Two readers work side by side. The catalog reader serves all tables, with the table number as
// its row, and gives name and page row; a second one, set on the table itself, gives row count and
// column types.
int RunTables(ContentDatabase& database, CommandContext& context) {
    TableReader catalog(database, database.CatalogTable());
    for (int table = 0; table < database.TableCount(); ++table) {
        TableReader reader(database, table);
        // Both variables start afresh for each table, so that no line can show a value left over
        // from the table before.
        std::string name;
        std::int64_t pageRow = 0;
        catalog.ReadCell(name, kCatalogName, table);
        catalog.ReadCell(pageRow, kCatalogPageRow, table);
        context.out << table << '\t' << name << '\t' << pageRow << '\t' << database.PageKind(table)
                    << '\t' << database.TableLevel(table) << '\t' << database.LevelCount(table)
                    << '\t' << reader.RowCount() << '\t';
        // The comma goes in front of each column but the first, so three types print as a,b,c with
        // none trailing.
        for (int column = 0; column < reader.ColumnCount(); ++column)
            context.out << (column ? "," : "") << ColumnTypeName(reader.ColumnType(column));
        context.out << '\n';
    }
    return kExitOk;
}

int RunCell(ContentDatabase& database, CommandContext& context) {
    // All three arguments are looked at before the command gives up, so one run can report a bad
    // ROW and a bad COLUMN together.
    int table = ResolveTable(database, context, context.args[0]);
    auto row = ArgumentNumber(context, 1, "ROW");
    auto column = ArgumentNumber(context, 2, "COLUMN");
    if (table < 0 || !row || !column) return kExitFailure;
    TableReader reader(database, table);
    // Negative rows are turned away before the cast to unsigned, which would make them huge
    // numbers. Rows count from 0: a table with 5 rows accepts 0 to 4.
    if (*row < 0 || static_cast<std::uint32_t>(*row) >= reader.RowCount()) {
        context.err << "vgtool: row " << *row << " is out of range (the table has "
                    << reader.RowCount() << " rows)\n";
        return kExitFailure;
    }
    if (*column < 0 || *column >= reader.ColumnCount()) {
        context.err << "vgtool: column " << *column << " is out of range (the table has "
                    << reader.ColumnCount() << " columns)\n";
        return kExitFailure;
    }
    // The column's type decides how the cell is read. A text goes out unescaped, so its own tabs
    // and line breaks appear in the output.
    if (reader.ColumnType(*column) == kText) {
        std::string text;
        reader.ReadCell(text, *column, *row);
        context.out << text << '\n';
        return kExitOk;
    }
    std::int64_t number = 0;
    // ReadCell returns false for a column that cannot be read as a number; the message then names
    // the type instead of printing the starting 0.
    if (!reader.ReadCell(number, *column, *row)) {
        context.err << "vgtool: column " << *column << " has the unreadable type "
                    << ColumnTypeName(reader.ColumnType(*column)) << '\n';
        return kExitFailure;
    }
    context.out << number << '\n';
    return kExitOk;
}

int RunFindTable(ContentDatabase& database, CommandContext& context) {
    context.out << database.FindTable(context.args[0]) << '\n';
    return kExitOk;
}

int RunFindRow(ContentDatabase& database, CommandContext& context) {
    int table = ResolveTable(database, context, context.args[0]);
    auto column = ArgumentNumber(context, 1, "COLUMN");
    if (table < 0 || !column) return kExitFailure;
    TableReader reader(database, table);
    const std::string& key = context.args[2];
    // For a text column the key is searched as typed, even when it looks like a number. For other
    // types it is parsed first, and a key that does not parse is an error and not a miss.
    if (reader.ColumnType(*column) == kText) {
        context.out << reader.FindRow(CellKey(key), *column) << '\n';
        return kExitOk;
    }
    auto number = ParseInteger(key);
    if (!number) {
        context.err << "vgtool: KEY must be a number for a "
                    << ColumnTypeName(reader.ColumnType(*column)) << " column, not \"" << key
                    << "\"\n";
        return kExitFailure;
    }
    context.out << reader.FindRow(CellKey(static_cast<std::int64_t>(*number)), *column) << '\n';
    return kExitOk;
}

int RunLabel(ContentDatabase& database, CommandContext& context) {
    int table = ResolveTable(database, context, context.args[0]);
    auto k = ArgumentNumber(context, 1, "K");
    if (table < 0 || !k) return kExitFailure;
    context.out << database.TableLabel(table, *k) << '\n';
    return kExitOk;
}

int RunPageDir(ContentDatabase& database, CommandContext& context) {
    PageDirectory directory;
    directory.Build(database);
    auto table = directory.Find(context.args[0]);
    if (table)
        context.out << *table << '\n';
    else
        context.out << "absent\n";
    return kExitOk;
}

int RunUid(ContentDatabase& database, CommandContext& context) {
    auto link = ParseLinkAddress(context.args[0]);
    if (!link) {
        context.err << "vgtool: \"" << context.args[0] << "\" is not a link address (L%02x%04x)\n";
        return kExitFailure;
    }
    std::uint32_t uid = 0;
    // The uid is printed only when LinkToUid returns true, so the starting 0 is never shown as if
    // it were an id.
    if (database.LinkToUid(uid, link->tableField, link->record))
        context.out << uid << '\n';
    else
        context.out << "none\n";
    return kExitOk;
}

int RunLink(ContentDatabase& database, CommandContext& context) {
    auto uid = ParseInteger(context.args[0]);
    // Tested before the cast, which would wrap a larger number: 4294967296 would become 0 and look
    // up another id.
    if (!uid || *uid < 0 || *uid > UINT32_MAX) {
        context.err << "vgtool: UID must be a number from 0 to 4294967295\n";
        return kExitFailure;
    }
    int tableField = 0, record = 0;
    if (database.UidToLink(tableField, record, static_cast<std::uint32_t>(*uid)))
        context.out << MakeLinkAddress(tableField, record) << '\n';
    else
        context.out << "none\n";
    return kExitOk;
}

}  // namespace vg
