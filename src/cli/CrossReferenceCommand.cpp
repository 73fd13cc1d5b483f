/*
 * Prints one view of a cross-reference page: the whole grid, a cell's pop-up text, a footnote, the
 * key text or the selection tree. The table argument is resolved first, then the options are
 * parsed into one Options value, and only then is the page kind tested, so each kind of error has
 * its own exit status. The tree view reads CrossReferenceTree and returns before any grid is
 * loaded. The other views share one CrossReferenceTable, which must be loaded before its sizes or
 * texts are read.
 */
#include "cli/CrossReferenceCommand.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "database/ContentDatabase.h"
#include "database/PageKind.h"
#include "models/CrossReferenceTable.h"
#include "models/CrossReferenceTree.h"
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

// What the command prints besides the grid.
enum class Detail { Grid, Path, Footnote, Key, Tree };

// The defaults ask for the grid of group 0 in kGridModeAll. The row and column matter for Path
// alone, and link for Footnote alone.
struct Options {
    int groupKey = 0;
    int mode = kGridModeAll;
    Detail detail = Detail::Grid;
    int row = 0;
    int column = 0;
    std::string link;
};

// The text with each link's anchor text followed by its target: "±1[L1d0001]".
std::string WithTargets(std::u16string_view text, const std::vector<LinkSpan>& links) {
    std::string out;
    int done = 0;
    for (const LinkSpan& link : links) {
        // The last index is inclusive, hence the + 1. The max lets an empty span, whose last lies
        // before its first, put its target at first without moving backwards. For "±1" with a link
        // from 0 to 1, end is 2, so both characters are copied and the target follows them.
        const int end = std::max(link.last + 1, link.first);
        out += Utf8Encode(text.substr(done, end - done)) + "[" + link.target + "]";
        // Text is copied once, from where the previous link ended, so the links must come in
        // ascending order without overlap.
        done = end;
    }
    return out + Utf8Encode(text.substr(done));
}

// A number option's value in [low, high]; nothing (with a message) otherwise.
std::optional<int> NumberOption(CommandContext& context, std::size_t at, const char* name,
                                long long low, long long high) {
    // The position may lie past the last argument. A missing value then gives the same message as
    // one that is not a number.
    const std::optional<long long> value =
        at < context.args.size() ? ParseInteger(context.args[at]) : std::nullopt;
    if (!value || *value < low || *value > high) {
        context.err << "vgtool: " << name << " needs a number from " << low << " to " << high
                    << '\n';
        return std::nullopt;
    }
    // The range test above has to precede this cast; the limits passed in this file all fit an
    // int.
    return static_cast<int>(*value);
}

std::optional<Options> ParseOptions(CommandContext& context) {
    Options options;
    // Argument 0 is the table, so options start at 1. Each option moves at past its own values,
    // and when several views are named the last one wins.
    for (std::size_t at = 1; at < context.args.size(); ++at) {
        const std::string& option = context.args[at];
        std::optional<int> value;
        if (option == "--group") {
            if (!(value = NumberOption(context, ++at, "--group", 0, 0xFFFF))) return std::nullopt;
            options.groupKey = *value;
        } else if (option == "--mode") {
            if (!(value = NumberOption(context, ++at, "--mode", 0, 2))) return std::nullopt;
            options.mode = *value;
        } else if (option == "--path") {
            options.detail = Detail::Path;
            // Row and column are read by two separate calls, each advancing at by one. The upper
            // limit is only a parsing bound; the grid's real size is tested after loading.
            if (!(value = NumberOption(context, ++at, "--path", 0, 0xFFFF))) return std::nullopt;
            options.row = *value;
            if (!(value = NumberOption(context, ++at, "--path", 0, 0xFFFF))) return std::nullopt;
            options.column = *value;
        } else if (option == "--footnote" && at + 1 < context.args.size()) {
            options.detail = Detail::Footnote;
            options.link = context.args[++at];
        } else if (option == "--key") {
            options.detail = Detail::Key;
        } else if (option == "--tree") {
            options.detail = Detail::Tree;
        } else {
            context.err << "vgtool: xref does not know \"" << option << "\" (see vgtool --help)\n";
            return std::nullopt;
        }
    }
    return options;
}

void PrintGrid(CrossReferenceTable& grid, std::ostream& out) {
    out << grid.Title() << '\n';
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        const HeaderEntry& header = grid.ColumnHeader(column);
        out << '\t' << WithTargets(header.label, header.links);
    }
    out << '\n';
    for (int row = 0; row < grid.RowCount(); ++row) {
        const HeaderEntry& header = grid.RowHeader(row);
        out << WithTargets(header.label, header.links);
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            // The cell has to be loaded before its text is dereferenced below, because text is a
            // pointer-like value that an unloaded cell need not have.
            grid.LoadCell(row, column);
            const CellEntry& cell = grid.Cell(row, column);
            out << '\t' << WithTargets(*cell.text, cell.links);
        }
        out << '\n';
    }
}

void PrintTree(const CrossReferenceTree& tree, const std::vector<CrossReferenceGroup>& groups,
               const std::string& indent, std::ostream& out) {
    for (const CrossReferenceGroup& group : groups) {
        out << indent << group.label << '\t';
        // Asks the tree what selecting this item would do: no choice at all, a choice that just
        // opens the item, or one that leads to a grid. The place's records are read in the last
        // case alone.
        const std::optional<GroupChoice> choice = tree.Choose(group.value, group.label);
        if (!choice)
            out << "nothing";
        else if (!choice->opensGrid)
            out << "opens";
        else
            out << "grid " << choice->place.records[0] << ' ' << choice->place.records[1];
        out << '\n';
        // Subgroups follow their parent directly, two spaces deeper, so the output is in
        // depth-first order.
        PrintTree(tree, group.subGroups, indent + "  ", out);
    }
}

// Prints the text, or says that there is none.
int PrintText(CommandContext& context, const std::string& text, const std::string& missing) {
    // An empty text counts as missing and gives status 1, with nothing written to out.
    if (text.empty()) {
        context.err << missing << '\n';
        return kExitFailure;
    }
    context.out << text << '\n';
    return kExitOk;
}

}  // namespace

int RunCrossReference(ContentDatabase& database, CommandContext& context) {
    // The table is resolved before the options, so a wrong table is reported even when an option
    // is wrong too.
    const int table = ResolveTable(database, context, context.args.at(0));
    if (table < 0) return kExitFailure;
    const std::optional<Options> options = ParseOptions(context);
    if (!options) return kExitUsage;
    if (database.PageKind(table) != kCrossReferencePage) {
        context.err << "vgtool: table " << context.args[0] << " is not on a cross-reference page\n";
        return kExitNotHtml;
    }
    if (options->detail == Detail::Tree) {
        CrossReferenceTree tree(database);
        tree.Load(table);
        context.out << tree.Title() << '\n';
        PrintTree(tree, tree.Items(), "", context.out);
        return kExitOk;
    }
    const CharacterWidths widths;
    CrossReferenceTable grid(database, widths);
    // The narrowing casts lose nothing, since ParseOptions limits the group key to 65535 and the
    // mode to 2.
    grid.LoadTable({table, static_cast<std::uint16_t>(options->groupKey),
                    static_cast<std::uint16_t>(options->mode),
                    CrossReferenceRequest::KeyTableFor(database, table)});
    switch (options->detail) {
        case Detail::Path:
            // Parsing has already refused negative indexes, so only the upper ends need testing.
            // In a grid of 4 rows, row 3 passes and row 4 is refused.
            if (options->row >= grid.RowCount() || options->column >= grid.ColumnCount()) {
                context.err << "no cell at row " << options->row << ", column " << options->column
                            << " (the grid has " << grid.RowCount() << " rows and "
                            << grid.ColumnCount() << " columns)\n";
                return kExitFailure;
            }
            context.out << Utf8Encode(grid.PathText(options->row, options->column)) << '\n';
            return kExitOk;
        case Detail::Footnote:
            return PrintText(context, grid.FootnoteText(options->link),
                             "no footnote for " + options->link);
        case Detail::Key:
            return PrintText(context, grid.KeyText(), "no key text for this grid");
        // Detail::Tree has returned above, so just the plain grid arrives here.
        default:
            PrintGrid(grid, context.out);
            return kExitOk;
    }
}

}  // namespace vg
