/*
 * Prints the pane's HTML and the jump list for one place of a tree. The link has to parse and its
 * table has to be of the right page kind before the record is composed; the two failures have
 * different exit statuses.
 */
#include "cli/RecordCommand.h"

#include <ostream>

#include "database/ContentDatabase.h"
#include "database/PageKind.h"
#include "models/TreeRecord.h"
#include "text/LinkAddress.h"

namespace vg {

int RunRecord(ContentDatabase& database, CommandContext& context) {
    const std::string& link = context.args.at(0);
    const std::optional<ParsedLink> place = ParseLinkAddress(link);
    if (!place) {
        context.err << "vgtool: \"" << link
                    << "\" is not a link address (L + 6 hex digits, e.g. L000000)\n";
        return kExitUsage;
    }
    // A link's table field is the table number plus one, so field 1 means table 0. Field 0 names
    // no table and is turned away first, as PageKind would otherwise be asked about table -1.
    if (place->tableField < 1 || database.PageKind(place->tableField - 1) != kTreeHtmlPage) {
        context.err << "not a place of a tree with a pane\n";
        return kExitNotHtml;
    }
    // The tree chooses the item of the requested record; record 0 chooses none.
    std::optional<TreeItemValue> item;
    if (place->record != 0) item = TreeItemValue{place->tableField, place->record};
    const TreeRecord record = ComposeTreeRecord(database, item);
    context.out << record.html << "\n--\n";
    for (const std::string& section : record.sections) context.out << section << '\n';
    return kExitOk;
}

}  // namespace vg
