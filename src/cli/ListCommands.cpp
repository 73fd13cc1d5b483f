/*
 * Finds which row of a list a typed text selects and prints that row tab-separated. Both commands
 * build a row model, cut the text to what the box can hold and let FindPrefix choose the row. A
 * negative row prints "none" and still counts as success, so only the output tells a miss from a
 * hit.
 */
#include "cli/ListCommands.h"

#include <ostream>

#include "database/KeyLayout.h"
#include "database/PageKind.h"
#include "models/IndexRows.h"
#include "models/TableRows.h"
#include "pages/PageDirectory.h"
#include "text/LinkAddress.h"

namespace vg {

namespace {
// What the boxes hold of a typed text.
constexpr int kSearchBoxCharacters = 30;
constexpr int kFindBoxCharacters = 63;
}  // namespace

int RunIndex(ContentDatabase& database, CommandContext& context) {
    PageDirectory pages;
    pages.Build(database);
    const IndexRows rows(database, pages);
    const int row =
        FindPrefix(rows, CutToCharacters(context.args.at(0), kSearchBoxCharacters), true);
    if (row < 0) {
        context.out << "none\n";
        return kExitOk;
    }
    const PlaceRequest target = rows.Target(row);
    context.out << row << '\t' << rows.ItemText(row) << '\t'
                << MakeLinkAddress(target.tableField, target.FirstRecord(),
                                   target.anchor.value_or(""))
                << '\n';
    return kExitOk;
}

int RunKey(ContentDatabase& database, CommandContext& context) {
    int table = database.FirstTableOfKind(kKeyPage);
    // The second argument replaces this default table. One that does not resolve ends the command
    // as wrong usage, before any row model is built on it.
    if (context.args.size() > 1) {
        table = ResolveTable(database, context, context.args[1]);
        if (table < 0) return kExitUsage;
    }
    const TableRows rows(database, table, kKeyAbbreviation);
    const int row = FindPrefix(rows, CutToCharacters(context.args.at(0), kFindBoxCharacters), true);
    if (row < 0) {
        context.out << "none\n";
        return kExitOk;
    }
    context.out << row << '\t' << rows.ItemText(row) << '\t' << rows.Text(row, kKeyMeaning) << '\n';
    return kExitOk;
}

}  // namespace vg
