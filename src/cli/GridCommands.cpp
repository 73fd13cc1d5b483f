/*
 * Dumps cross-reference grids and selection trees as tab-separated records whose first field in a
 * grid dump names the kind of line. Both commands start from a link address that
 * CrossReferenceLink checks, and its table field counts from 1 while the database counts from 0.
 * RunGrid loads one CrossReferenceTable, may load all its cells, may highlight and compare, prints
 * it, and then reloads the same object for each later request. Loading therefore has to come
 * before highlighting, and highlighting before comparing. RunGridTree loads the tree and walks it
 * depth first.
 */
#include "cli/GridCommands.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>

#include "cli/TextEscapes.h"
#include "database/ContentDatabase.h"
#include "database/PageKind.h"
#include "models/CrossReferenceTable.h"
#include "models/CrossReferenceTree.h"
#include "text/LinkAddress.h"
#include "text/TextHeight.h"
#include "text/Utf8.h"

namespace vg {

namespace {

// A terminal has no pixels: widths count characters. Nothing printed depends on them.
class CharacterWidths : public FontMetricsSource {
  public:
    // Counts UTF-16 code units, so a character stored as a surrogate pair counts as two.
    int TextWidth(std::u16string_view text) const override { return static_cast<int>(text.size()); }
    int LineHeight() const override { return 1; }
};

// A text as one field of a tab-separated line.
std::string Escaped(std::string_view text) {
    // Labels and texts may hold characters that would break the line format, so free text goes
    // through here before it is printed as a field.
    return EscapeField(text);
}

std::string Escaped(std::u16string_view text) {
    return Escaped(Utf8Encode(text));
}

// "FIRST-LAST>TARGET" for each link, space-separated; "-" without links.
std::string Links(const std::vector<LinkSpan>& links) {
    if (links.empty()) return "-";
    std::string out;
    for (const LinkSpan& link : links) {
        if (!out.empty()) out += ' ';
        // Both positions are printed as the span stores them, with last inclusive: a link over the
        // first two characters starts with "0-1>".
        out += std::to_string(link.first) + "-" + std::to_string(link.last) + ">" +
               Escaped(link.target);
    }
    return out;
}

// The link of a grid or tree place; nothing (with a message) when it is not a link address,
// status 3 when it is not on a cross-reference page.
std::optional<ParsedLink> CrossReferenceLink(ContentDatabase& database, CommandContext& context,
                                             int& status) {
    const std::string& text = context.args.at(0);
    const std::optional<ParsedLink> link = ParseLinkAddress(text);
    if (!link) {
        context.err << "vgtool: \"" << text
                    << "\" is not a link address (L + 6 hex digits, e.g. L180001)\n";
        // status is written on failure alone, so the caller's initial value stays in place when a
        // link is returned.
        status = kExitUsage;
        return std::nullopt;
    }
    // The lower bound is tested first so that PageKind is never asked about table -1. A table
    // field of 24 means table 23.
    if (link->tableField < 1 || database.PageKind(link->tableField - 1) != kCrossReferencePage) {
        context.err << "vgtool: " << text << " is not on a cross-reference page\n";
        status = kExitNotHtml;
        return std::nullopt;
    }
    return link;
}

// ---- grid ----

struct GridRequest {
    // Both numbers are 16 bits wide, as LoadTable's request takes them.
    std::uint16_t groupKey = 0;
    std::uint16_t mode = 0;
};

// The options of one run: the first load, whether every load also fetches all cells, the
// comparison made on the first grid alone, and the further loads in the order given.
struct GridOptions {
    GridRequest first;
    bool all = false;
    bool compare = false;
    std::vector<int> compareRows;
    std::vector<int> compareColumns;
    std::vector<GridRequest> then;
};

std::optional<std::uint16_t> Number16(CommandContext& context, std::size_t at,
                                      std::string_view what) {
    // The position may lie past the last argument, which is reported like a value that is not a
    // number.
    const std::optional<long long> value =
        at < context.args.size() ? ParseInteger(context.args[at]) : std::nullopt;
    if (!value || *value < 0 || *value > 0xFFFF) {
        context.err << "vgtool: " << what << " needs a number from 0 to 65535\n";
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(*value);
}

// "0,3" as grid indexes; "-" for none.
std::optional<std::vector<int>> IndexList(CommandContext& context, std::size_t at) {
    std::vector<int> indexes;
    // Nothing means a missing or malformed list, while "-" gives an empty list, which is a valid
    // request to highlight none.
    if (at >= context.args.size()) return std::nullopt;
    const std::string& text = context.args[at];
    if (text == "-") return indexes;
    std::size_t start = 0;
    // For "0,3" the first piece ends at the comma at 1 and start becomes 2. The second piece ends
    // at the text's size, 3, and start becomes 4, which ends the loop. Because start may equal the
    // size, a trailing comma yields one more, empty piece, which ParseInteger refuses.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::optional<long long> index = ParseInteger(text.substr(start, comma - start));
        if (!index || *index < 0 || *index > 0xFFFF) return std::nullopt;
        indexes.push_back(static_cast<int>(*index));
        start = comma + 1;
    }
    return indexes;
}

std::optional<GridOptions> ParseGridOptions(CommandContext& context, const ParsedLink& link) {
    GridOptions options;
    // The link's record serves as the group key of the first grid, so only the mode is needed as a
    // separate argument.
    options.first.groupKey = static_cast<std::uint16_t>(link.record);
    const std::optional<std::uint16_t> mode = Number16(context, 1, "MODE");
    if (!mode) return std::nullopt;
    options.first.mode = *mode;
    for (std::size_t at = 2; at < context.args.size(); ++at) {
        const std::string& option = context.args[at];
        if (option == "--all") {
            options.all = true;
        } else if (option == "--compare") {
            // Rows and columns are read in two statements so that at moves in a fixed order. Both
            // are read before either is tested, which gives a single message for the pair.
            const std::optional<std::vector<int>> rows = IndexList(context, ++at);
            const std::optional<std::vector<int>> columns = IndexList(context, ++at);
            if (!rows || !columns) {
                context.err << "vgtool: --compare needs grid rows and columns, each as indexes "
                               "separated by commas (e.g. 0,3) or -\n";
                return std::nullopt;
            }
            // A repeated --compare replaces the earlier lists, whereas each --then adds another
            // request.
            options.compare = true;
            options.compareRows = *rows;
            options.compareColumns = *columns;
        } else if (option == "--then") {
            const std::optional<std::uint16_t> group = Number16(context, ++at, "--then GROUP");
            if (!group) return std::nullopt;
            const std::optional<std::uint16_t> thenMode = Number16(context, ++at, "--then MODE");
            if (!thenMode) return std::nullopt;
            options.then.push_back({*group, *thenMode});
        } else {
            context.err << "vgtool: grid does not know \"" << option << "\" (see vgtool --help)\n";
            return std::nullopt;
        }
    }
    return options;
}

std::string LevelRange(const std::vector<LevelTable>& levels) {
    // The range runs from the first level's table to the last one's, so a single level on table 12
    // prints as "12-12".
    if (levels.empty()) return "-";
    return std::to_string(levels.front().Reader().TableNumber()) + "-" +
           std::to_string(levels.back().Reader().TableNumber());
}

// The parent key of a grid header's leaf row: its group.
int ParentKey(const std::vector<LevelTable>& levels, int leafRow) {
    const LevelTable& leaf = levels.back();
    // The last level is the leaf, and the key one level above its own identifies the group. The
    // list must not be empty, because back is called on it.
    return leaf.Key(leafRow, leaf.Level() - 1);
}

void PrintHeaders(const CrossReferenceTable& grid, GridHeader::Axis axis, std::ostream& out) {
    const bool rows = axis == GridHeader::Axis::Row;
    const int count = rows ? grid.RowCount() : grid.ColumnCount();
    for (int i = 0; i < count; ++i) {
        const HeaderEntry& header = rows ? grid.RowHeader(i) : grid.ColumnHeader(i);
        // Leaf rows count over the whole leaf table while i counts within this grid, so the offset
        // is added: with offset 10, grid row 2 is leaf row 12. Columns work the same way with
        // their own levels.
        const int parent = rows ? ParentKey(grid.RowLevels(), grid.RowOffset() + i)
                                : ParentKey(grid.ColumnLevels(), grid.ColumnOffset() + i);
        out << (rows ? "row" : "column") << '\t' << i << '\t' << header.band << '\t' << parent
            << '\t' << Escaped(header.label) << '\t' << Links(header.links) << '\n';
    }
}

// Each footnote the grid's headers and loaded cells name, once, in the order they are met.
void PrintFootnotes(const CrossReferenceTable& grid, std::ostream& out) {
    // A target is printed when its insertion succeeds, which happens the first time it is met. Row
    // headers are visited first, then column headers, then cells row by row.
    std::set<std::string> printed;
    const auto print = [&](const std::vector<LinkSpan>& links) {
        for (const LinkSpan& link : links)
            if (printed.insert(link.target).second)
                out << "footnote\t" << Escaped(link.target) << '\t'
                    << Escaped(grid.FootnoteText(link.target)) << '\n';
    };
    for (int row = 0; row < grid.RowCount(); ++row) print(grid.RowHeader(row).links);
    for (int column = 0; column < grid.ColumnCount(); ++column)
        print(grid.ColumnHeader(column).links);
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int column = 0; column < grid.ColumnCount(); ++column)
            print(grid.Cell(row, column).links);
}

// The grid rows or columns Compare has left, when it has left any out.
void PrintVisible(const CrossReferenceTable& grid, std::ostream& out) {
    std::string rows, columns;
    // One flag serves both axes: hiding a single row is enough to print both lines, including a
    // complete list of columns.
    bool hidden = false;
    for (int row = 0; row < grid.RowCount(); ++row) {
        if (grid.RowHeader(row).visible)
            rows += (rows.empty() ? "" : ",") + std::to_string(row);
        else
            hidden = true;
    }
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        if (grid.ColumnHeader(column).visible)
            columns += (columns.empty() ? "" : ",") + std::to_string(column);
        else
            hidden = true;
    }
    if (!hidden) return;
    // An axis with nothing left visible prints "-" so that its field is never blank.
    out << "visible\trows\t" << (rows.empty() ? "-" : rows) << '\n';
    out << "visible\tcolumns\t" << (columns.empty() ? "-" : columns) << '\n';
}

void PrintGrid(CrossReferenceTable& grid, std::ostream& out) {
    out << "title\t" << Escaped(grid.Title()) << '\n';
    // Negative table numbers mean that the grid has no such table and are printed as "-".
    const int cells = grid.CellsTable();
    out << "layout\t" << grid.FirstTable() << '\t' << LevelRange(grid.RowLevels()) << '\t'
        << LevelRange(grid.ColumnLevels()) << '\t' << (cells < 0 ? "-" : std::to_string(cells))
        << '\t' << (grid.KeyTable() < 0 ? "-" : std::to_string(grid.KeyTable())) << '\n';
    out << "request\t" << grid.GroupKey() << '\t' << grid.TableMode() << '\t' << grid.Transposed()
        << '\n';
    out << "range\trows\t" << grid.RowOffset() << '\t' << grid.RowCount() << '\n';
    out << "range\tcolumns\t" << grid.ColumnOffset() << '\t' << grid.ColumnCount() << '\n';
    PrintHeaders(grid, GridHeader::Axis::Row, out);
    PrintHeaders(grid, GridHeader::Axis::Column, out);
    // Cells are printed in the state they are in; nothing is loaded here. Those not yet loaded
    // keep their line, marked as such, so that the output shows what has been loaded so far.
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            const CellEntry& cell = grid.Cell(row, column);
            out << "cell\t" << row << '\t' << column << '\t';
            if (!cell.IsLoaded()) {
                out << "unloaded\n";
                // Moving on here keeps the text of an unloaded cell from being dereferenced, and
                // such a cell gets no path line.
                continue;
            }
            out << Escaped(*cell.text) << '\t' << Links(cell.links) << '\n';
            out << "path\t" << row << '\t' << column << '\t' << Escaped(grid.PathText(row, column))
                << '\n';
        }
    PrintFootnotes(grid, out);
    // The key line is printed even when the key text is empty, unlike the visible lines, which
    // depend on something being hidden.
    out << "key\t" << Escaped(grid.KeyText()) << '\n';
    PrintVisible(grid, out);
}

void LoadEveryCell(CrossReferenceTable& grid) {
    // Needs a loaded grid, because the row and column counts come from it.
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int column = 0; column < grid.ColumnCount(); ++column) grid.LoadCell(row, column);
}

// Highlights these grid rows or columns; a message when one is not in the grid.
bool Highlight(CrossReferenceTable& grid, const std::vector<int>& indexes, GridHeader::Axis axis,
               CommandContext& context) {
    const bool rows = axis == GridHeader::Axis::Row;
    const int count = rows ? grid.RowCount() : grid.ColumnCount();
    for (const int index : indexes) {
        // Only the upper end is tested, since IndexList has already refused negative numbers.
        // Indexes ahead of a bad one have been toggled by then, but the caller stops without
        // printing the grid.
        if (index >= count) {
            context.err << "vgtool: the grid has no " << (rows ? "row " : "column ") << index
                        << " (it has " << count << ")\n";
            return false;
        }
        grid.Toggle({axis, index});
    }
    return true;
}

}  // namespace

int RunGrid(ContentDatabase& database, CommandContext& context) {
    int status = kExitOk;
    const std::optional<ParsedLink> link = CrossReferenceLink(database, context, status);
    if (!link) return status;
    const std::optional<GridOptions> options = ParseGridOptions(context, *link);
    if (!options) return kExitUsage;

    const int table = link->tableField - 1;
    // The key table is worked out once from the page's table and reused, because later requests
    // change the group and mode but not the table.
    const int keyTable = CrossReferenceRequest::KeyTableFor(database, table);
    const CharacterWidths widths;
    CrossReferenceTable grid(database, widths);
    const auto load = [&](const GridRequest& request) {
        // Cells are fetched after the table, since their number is known only once it is loaded.
        // With --all this happens on every load, including the later ones.
        grid.LoadTable({table, request.groupKey, request.mode, keyTable});
        if (options->all) LoadEveryCell(grid);
    };
    load(options->first);
    if (options->compare) {
        // Rows are highlighted before columns, and a failure in either ends the command before
        // anything is written to out.
        if (!Highlight(grid, options->compareRows, GridHeader::Axis::Row, context) ||
            !Highlight(grid, options->compareColumns, GridHeader::Axis::Column, context))
            return kExitFailure;
        // The grid is printed whether or not Compare succeeds. A refusal is added as a last line
        // and does not change the exit status.
        const bool compared = grid.Compare();
        PrintGrid(grid, context.out);
        if (!compared) context.out << "compare\tnone\n";
    } else {
        PrintGrid(grid, context.out);
    }
    for (const GridRequest& request : options->then) {
        // The same grid object is loaded again instead of a new one being built, so each dump
        // shows the grid as it stands after the loads before it.
        load(request);
        PrintGrid(grid, context.out);
    }
    return kExitOk;
}

// ---- grid-tree ----

namespace {

// The item value the tree stores: table number x 131072 + key x 2 + has-sub-groups bit.
long long ItemValue(const CrossReferenceGroup& group) {
    // Table 23 has table field 24, so with key 5 and subgroups the value is 23 x 131072 + 10 + 1 =
    // 3014667. A key up to 65535 doubled plus the bit is at most 131071, so it never runs into the
    // table part. The LL constants keep the sum from overflowing an int at high table numbers.
    return (group.value.tableField - 1LL) * 131072 + group.value.key * 2LL + group.hasSubGroups;
}

void PrintItems(const CrossReferenceTree& tree, const std::vector<CrossReferenceGroup>& groups,
                int depth, const TreeItemValue& wanted, std::ostream& out) {
    for (const CrossReferenceGroup& group : groups) {
        out << depth << '\t' << ItemValue(group) << '\t' << group.value.tableField - 1 << '\t'
            << group.value.key << '\t' << group.hasSubGroups << '\t' << Escaped(group.label) << '\t'
            << (wanted.key != 0 && group.value == wanted ? "selected" : "-");
        const std::optional<GroupChoice> choice = tree.Choose(group.value, group.label);
        // The extra fields are added just for items that lead to a grid, so the number of fields
        // on a line varies. The first of them is a table field counted from 1, unlike the table
        // number printed earlier on the line.
        if (choice && choice->opensGrid)
            out << '\t' << choice->place.tableField << '\t' << choice->place.records.at(0) << '\t'
                << choice->place.records.at(1) << '\t' << Escaped(choice->historyTitle);
        out << '\n';
        // Children follow their parent with a depth one higher, which lets a reader rebuild the
        // tree from the lines alone.
        PrintItems(tree, group.subGroups, depth + 1, wanted, out);
    }
}

}  // namespace

int RunGridTree(ContentDatabase& database, CommandContext& context) {
    int status = kExitOk;
    const std::optional<ParsedLink> link = CrossReferenceLink(database, context, status);
    if (!link) return status;
    CrossReferenceTree tree(database);
    tree.Load(link->tableField - 1);
    context.out << "title\t" << Escaped(tree.Title()) << '\n';
    // The link does not limit what is printed: the page's whole tree is listed, and the link's
    // table field and record only decide which item is marked as selected.
    PrintItems(tree, tree.Items(), 0, {link->tableField, link->record}, context.out);
    return kExitOk;
}

}  // namespace vg
