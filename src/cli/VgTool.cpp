#include "cli/VgTool.h"

#include <ostream>
#include <string_view>

#include "cli/AuthoringCommands.h"
#include "cli/CommandLine.h"
#include "cli/CrClCommand.h"
#include "cli/FigureCommand.h"
#include "cli/GridCommands.h"
#include "cli/ListCommands.h"
#include "cli/PageCommand.h"
#include "cli/PepCommand.h"
#include "cli/QueryCommands.h"
#include "cli/RecordCommand.h"
#include "cli/SearchCommands.h"
#include "cli/UserStoreCommands.h"

namespace {

using namespace vg;

// A command that works on files of its own choosing; vgtool opens no handbook for it.
using FileCommand = std::function<int(CommandContext&)>;

// One entry of kCommands. Each entry sets exactly one of run and runOnFiles, and RunVgtool prefers
// runOnFiles when it is set. An entry with neither would hand an empty function to RunOnDatabase.
struct Command {
    const char* name;
    // Shown in the help and the usage message only. The counts are not worked out from it, so a
    // change here has to be made in argumentCount and optionalArgumentCount as well.
    const char* arguments;
    // The least number of words that must follow the command's name; the functions rely on it when
    // they index args.
    std::size_t argumentCount;
    // Printed as it stands. A summary of several lines carries its own line breaks and
    // indentation, and one that starts with a line break leaves the usage alone on its line.
    const char* summary;
    DatabaseCommand run;          // opened on the handbook first, or
    FileCommand runOnFiles = {};  // run as it is
    // Counts words and not options, so an option with a value takes two. For crcl, four options
    // with values and one flag make 4 * 2 + 1 = 9.
    std::size_t optionalArgumentCount = 0;
};

const Command kCommands[] = {
    {"info", "", 0, "database name, table count and text count", RunInfo},
    {"tables", "", 0,
     "one line per table: number, name, page row, page kind, level, level count, rows, column "
     "types",
     RunTables},
    {"cell", "TABLE ROW COLUMN", 3, "one cell: a number in decimal or a text's bytes", RunCell},
    {"find-table", "NAME", 1, "the table's number, letter case ignored, or -1", RunFindTable},
    {"find-row", "TABLE COLUMN KEY", 3, "first row whose cell equals KEY (sorted column), or -1",
     RunFindRow},
    {"label", "TABLE K", 2, "label K of the table's label list", RunLabel},
    {"page-dir", "NAME", 1, "the page directory's table number for NAME, or absent", RunPageDir},
    {"uid", "LINK", 1, "the unique id of a link address, or none", RunUid},
    {"link", "UID", 1, "the link address of a unique id, or none", RunLink},
    {"page", "LINK", 1,
     "the page LINK shows in the HTML view: its title line, then its HTML (status 3: not HTML)",
     RunPage},
    {"record", "LINK", 1,
     "the pane of a tree with a pane for LINK: its HTML, then \"--\" and the jump list's\n"
     "      entries, one a line (status 3: not such a place)",
     RunRecord},
    {"index", "TEXT", 1,
     "the index entry typing TEXT selects: ROW<TAB>LABEL<TAB>LINK (0-based), or none", RunIndex},
    {"key",
     "TEXT [TABLE]",
     1,
     "the abbreviation typing TEXT selects: ROW<TAB>ABBREVIATION<TAB>MEANING, or none",
     RunKey,
     {},
     1},
    {"crcl",
     "[--age T] [--weight T] [--creatinine T] [--height T] [--female|--male]",
     0,
     "\n      the calculator's result for values typed into its edits: clearance, normal|abnormal\n"
     "      and dosing link, the result page, the two history lines (status 1: refused)\n"
     "      Each value is read from its first 20 characters: empty is 0; otherwise one number,\n"
     "      \".\" or \",\" as the point (only one), optionally followed by spaces and the\n"
     "      field's unit (years, kg, mg/dl, in; any case). The age is a whole number. Accepted:\n"
     "      age 1-139, weight > 0 and <= 350, creatinine 0.6-25, height 60-96 (limits\n"
     "      included). With an actual weight below the ideal one, the page adds a note with\n"
     "      the clearance the actual weight gives",
     RunCrCl,
     {},
     9},
    {"pep",
     "TABLE [TAP...|--codes C0 C1]",
     1,
     "the decision tool after tapping links with these targets (new: New evaluation): title\n"
     "      line, then the page (status 3: not a decision tool); --codes: its recommendation",
     RunPep,
     {},
     64},
    {"grid",
     "LINK MODE [--all] [--compare ROWS COLUMNS] [--then GROUP MODE]...",
     2,
     "\n      the cross-reference grid the reader loads for LINK (a table of the page, record:\n"
     "      group key) and MODE (0 all, 1 a first-hierarchy group transposed, 2 a second-\n"
     "      hierarchy group), tab-separated lines: title TEXT; layout FIRST ROW-LEVELS COLUMN-\n"
     "      LEVELS CELLS KEY (tables, - for none); request GROUP MODE TRANSPOSED (as stored);\n"
     "      range rows|columns OFFSET COUNT; row|column INDEX BAND PARENT LABEL LINKS; cell ROW\n"
     "      COLUMN TEXT LINKS, or cell ROW COLUMN unloaded; path ROW COLUMN TEXT for each loaded\n"
     "      cell; footnote TARGET TEXT once per target; key TEXT; once Compare has hidden any,\n"
     "      visible rows|columns INDEXES. LINKS: FIRST-LAST>TARGET space-separated, or -; texts\n"
     "      UTF-8, \\n \\t \\r \\\\ and \\xHH escaped. --all loads every cell; --compare 0,3 2\n"
     "      highlights grid rows 0 and 3 and column 2 (- for none) and compares them (compare\n"
     "      none when it cannot); each --then loads GROUP MODE into the same grid and prints it\n"
     "      again (status 3: not a cross-reference page)",
     RunGrid,
     {},
     64},
    {"grid-tree", "LINK", 1,
     "the selection tree of LINK's cross-reference page as filled for\n"
     "      LINK (record: the group to select): title TEXT, then one line per item in tree\n"
     "      order: DEPTH VALUE TABLE KEY BIT LABEL selected|-, and for an item that opens a\n"
     "      grid its request TABLE-FIELD GROUP MODE and history title (tab-separated, escaped\n"
     "      as for grid; status 3: not a cross-reference page)",
     RunGridTree},
    {"search",
     "QUERY [--limit N] [--notes DIR]",
     1,
     "\n      the places of the handbook (and, with --notes, the notes in DIR) that QUERY finds,\n"
     "      best first, at most N (20): RANK<TAB>LINK<TAB>TITLE<TAB>SNIPPET. All words must\n"
     "      match in some form (\"infections\" finds \"infection\"), \"...\" a phrase, -WORD\n"
     "      none with it. LINK is for vgtool page or record (with #ANCHOR: the section of the\n"
     "      first match), or grid LINK MODE for \"LINK,MODE\"; matches in the snippet are in\n"
     "      [ ]. Nothing found: status 1, and \"suggestion<TAB>WORDS\" when the handbook spells\n"
     "      the words otherwise. Uses the shipped index when it fits the content, else builds\n"
     "      one into $XDG_CACHE_HOME/VantrelGuide/search",
     RunSearch,
     {},
     4},
    {"search-index",
     "[OUT_DIR]",
     0,
     "build the search index into OUT_DIR/search (default: beside the content files),\n"
     "      to ship with them; it names the content it fits (sizes and a checksum)",
     RunSearchIndex,
     {},
     1},
    {"figure",
     "N [--out FILE]",
     1,
     "the picture of figure N (from 0) in the image store: format, size and length; --out\n"
     "      writes its image file to FILE (status 1: no such picture)",
     {},
     RunFigure,
     2},
    {"bookmarks",
     "STORE_DIR",
     1,
     "the bookmarks in STORE_DIR, only read: ROW<TAB>UID<TAB>LINK<TAB>TITLE (LINK: in the\n"
     "      handbook of --content, else none); a damaged record: ROW<TAB>damaged",
     {},
     RunBookmarks},
    {"notes",
     "STORE_DIR",
     1,
     "the notes in STORE_DIR, only read: ROW<TAB>ORIGIN<TAB>TITLE<TAB>TEXT; a damaged\n"
     "      record: ROW<TAB>damaged. Texts: \\\\ \\t \\n \\r and \\xHH for a backslash, tab, line\n"
     "      feed, carriage return and other control bytes (status 1: a store file missing)",
     {},
     RunNotes},
    {"export-notes",
     "STORE_DIR OUT",
     2,
     "write the notes to OUT: an HTML page when OUT ends in .html or .htm, else plain\n"
     "      text (title, text, empty line)",
     {},
     RunExportNotes},
    {"pack",
     "SOURCE_DIR OUT_DIR",
     2,
     "compile a handbook's source into its content files",
     {},
     RunPack},
    {"unpack",
     "CONTENT_DIR SOURCE_DIR",
     2,
     "write a handbook's content files back as an editable source",
     {},
     RunUnpack},
    {"check",
     "[CONTENT_DIR]",
     0,
     "check the handbook as the reader reads it: one line per problem (status 1 when any;\n"
     "      a figure large once decoded gets a warning line, which does not fail it)",
     {},
     RunCheck,
     1},
};

// The caller chooses the stream: the normal output when help was asked for, the error stream when
// no command was given.
void PrintHelp(std::ostream& out) {
    out << "Usage: vgtool [--content DIR] COMMAND [ARGUMENTS]\n\n"
           "Inspects the content files of a Vantrel Guide handbook (Struct.pdb, Data.pdb,\n"
           "Strings.pdb), and packs, unpacks and checks handbooks (source format:\n"
           "docs/content-format.md).\n"
           "TABLE is a table number or a table name.\n\nCommands:\n";
    for (const Command& command : kCommands) {
        std::string usage = std::string(command.name) + " " + command.arguments;
        // Pads the usage to 24 characters so that the summaries line up. "info" with its space and
        // no arguments has 5 characters and gets 19 spaces; a usage of 24 or more gets a single
        // one. The size is tested before the subtraction because an unsigned difference would wrap
        // to a huge count.
        out << "  " << usage << std::string(usage.size() < 24 ? 24 - usage.size() : 1, ' ')
            << command.summary << '\n';
    }
    out << "\nOptions:\n"
           "  --content DIR           the handbook's directory (default: $VANTREL_CONTENT, else "
           "the\n"
           "                          directory of this program)\n"
           "  -h, --help              show this help\n\n"
           "Exit status: 0 done, 1 the command failed, 2 content files missing or damaged,\n"
           "3 the link is not shown as an HTML page, "
           "64 wrong usage.\n";
}

}  // namespace

namespace vg {

// Options handled here are recognised at any position, also after the command's name, so a command
// does not find -h or --help among its words. Others, such as --out, stay in the words and are
// left to the command. Help ends the run at once, before the command is looked up or its arguments
// are counted. If --content is given twice, the last one holds.
int RunVgtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::filesystem::path> content;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "-h" || arg == "--help") {
            PrintHelp(out);
            return kExitOk;
        }
        if (arg == "--content") {
            if (i + 1 >= args.size()) {
                err << "vgtool: --content needs a directory\n";
                return kExitUsage;
            }
            // The next argument is taken as the directory whatever it looks like, even "--help",
            // and the increment keeps the loop from reading it again as a word.
            content = args[++i];
        } else if (arg.starts_with("--content=")) {
            // "--content=" has 10 characters, so the directory starts at offset 10.
            content = std::string(arg.substr(10));
        } else {
            words.emplace_back(arg);
        }
    }
    // Without a command the help goes to err and the status is kExitUsage, so a script does not
    // take it for a successful run.
    if (words.empty()) {
        PrintHelp(err);
        return kExitUsage;
    }
    for (const Command& command : kCommands) {
        if (words[0] != command.name) continue;
        // The command's own name is not counted: "cell 4 0 1" has four words, three of them given.
        std::size_t given = words.size() - 1;
        // The key command has one required and one optional word, so one or two pass and three
        // print the usage. Functions such as RunCell read args[0] to args[2] without a check of
        // their own, so this test has to come before the call.
        if (given < command.argumentCount ||
            given > command.argumentCount + command.optionalArgumentCount) {
            err << "Usage: vgtool " << command.name << ' ' << command.arguments << '\n';
            return kExitUsage;
        }
        // The name is left out, so a command's first argument is args[0]. Without --content the
        // directory is passed on empty, and the context keeps that visible to the command.
        CommandContext context{{words.begin() + 1, words.end()}, content, out, err};
        // A std::function that holds nothing tests as false, which sends the entries without
        // runOnFiles to RunOnDatabase.
        return command.runOnFiles ? command.runOnFiles(context)
                                  : RunOnDatabase(context, command.run);
    }
    err << "vgtool: unknown command \"" << words[0] << "\" (see vgtool --help)\n";
    return kExitUsage;
}

}  // namespace vg
