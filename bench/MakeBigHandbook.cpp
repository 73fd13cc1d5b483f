// Writes the source of a large synthetic handbook for benchmarks and scale tests: 100 000 index
// entries, cross-reference grids of 500 x 100 and 20 x 12, 5 000 content entries and 10 000
// abbreviations, besides the tables the reader opens by name. Pack it with "vgtool pack SOURCE
// OUT"; it passes "vgtool check". The words are made up; the output is the same on every run.
#include <algorithm>
#include <iostream>
#include <string>

#include "BigHandbookGrids.h"
#include "authoring/SourceWriter.h"
#include "database/ColumnType.h"
#include "database/TableReader.h"
#include "text/LinkAddress.h"

namespace {

using namespace vg;

// Builds a whole handbook as a model in memory, then writes it out as source. A table's number is
// its place in the order in which pages and their tables are added, and links and index rows name
// it by that number plus one: 12 stands for table 11, the content entries. These numbers are
// constants here and in the grid shapes, so adding, removing or moving a table means changing them
// too. Nothing is drawn at random: words, symbols and links are computed from counters.
constexpr int kIndexEntries = 100000;
constexpr int kGroups = 50;
constexpr int kEntriesPerGroup = 100;  // 5 000 content entries
constexpr int kAbbreviations = 10000;
constexpr int kFootnotes = 10;
constexpr int kMultiPlaceEvery = 100;  // every 100th index entry lists two places

// Word picks one of these for each base-20 digit, so there must be 20 of them.
const char* const kSyllables[] = {"ba", "ce", "di", "fo", "gu", "ha", "ke", "li",  "mo",  "nu",
                                  "pa", "re", "si", "to", "vu", "xa", "ze", "qui", "dro", "plen"};

// A made-up word for n, different for every n.
std::string Word(int n, int syllables) {
    // Spells n in base 20, lowest digit first: 25 with two syllables is 5 then 1, "ha" and "ce",
    // so "Hace". Higher digits are dropped, so words differ only while n is below 20 to the power
    // of the syllables, 8 000 for three.
    std::string word;
    for (int i = 0; i < syllables; ++i, n /= 20) word += kSyllables[n % 20];
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

ColumnModel Column(int type, const std::string& label, bool key = false) {
    return {label, type, false, key};
}

TableModel Table(std::string name, std::string labels, std::vector<ColumnModel> columns,
                 int role = 0) {
    TableModel table;
    table.name = std::move(name);
    table.labels = std::move(labels);
    table.role = role;
    table.columns = std::move(columns);
    return table;
}

TableModel Text(const std::string& name, const std::string& text) {
    TableModel table = Table(name, "", {Column(kText, "Text")});
    table.rows.push_back({text});
    return table;
}

void SortByText(std::vector<std::string>& texts) {
    // Texts that differ only in case keep the order they came in, whatever sorting method the
    // library uses.
    std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return CompareTextIgnoringCase(a, b) < 0;
    });
}

// A cross-reference page of the shape's rows and columns, each side in two levels, with a
// footnote link in every 37th cell.
PageModel GridPage(const bighandbook::GridShape& shape) {
    // The six tables go in as row groups, row headers, column groups, column headers, cells and
    // footnotes. The shape's two fields rely on this order: the large grid starts at table 12, so
    // its cells are table 16, field 17, and its footnotes field 18.
    PageModel grid{shape.title, 1004, {}};
    const std::string prefix = shape.tablePrefix;
    // The rows make tables 01 and 02, the columns 03 and 04. The divisions must leave no
    // remainder, or there would be fewer headers than rows or columns of cells; the large grid has
    // 500 / 25 = 20 rows to a group.
    for (auto [number, count, perGroup, role] :
         {std::tuple{1, shape.rowGroups, shape.rows / shape.rowGroups, 0},
          std::tuple{3, shape.columnGroups, shape.columns / shape.columnGroups, 1}}) {
        TableModel top = Table(prefix + "0" + std::to_string(number), "Group",
                               {Column(kUInt16, "Group", true), Column(kText, "Name")}, role);
        TableModel leaf = Table(
            prefix + "0" + std::to_string(number + 1), "Header",
            {Column(kUInt16, "Group"), Column(kUInt16, "Header", true), Column(kText, "Name")});
        for (int g = 1; g <= count; ++g) {
            // Adding 1000 keeps column groups from sharing names with row groups. Two syllables
            // tell 400 values apart, so column group 1 is named as 201 would be, beyond the 25 row
            // groups.
            top.rows.push_back({std::int64_t(g), Word(g + role * 1000, 2)});
            // Header numbers run on through the groups, to match the row numbers in the cells
            // table: with 20 to a group, the second group starts at 21.
            for (int i = 0; i < perGroup; ++i)
                leaf.rows.push_back({std::int64_t(g), std::int64_t(leaf.rows.size() + 1),
                                     Word(static_cast<int>(leaf.rows.size()) + 7, 3)});
        }
        grid.tables.push_back(top);
        grid.tables.push_back(leaf);
    }
    std::vector<ColumnModel> cellColumns = {Column(kUInt16, "Row", true)};
    for (int c = 1; c <= shape.columns; ++c)
        cellColumns.push_back(Column(kText, "Column " + std::to_string(c)));
    TableModel cells = Table(prefix + "05", "Cells", cellColumns, 99);
    const char* const symbols[] = {"+", "±", "0", "?"};
    for (int r = 0; r < shape.rows; ++r) {
        std::vector<CellValue> row = {std::int64_t(r + 1)};
        for (int c = 0; c < shape.columns; ++c) {
            // Both 7 and 3 leave 3 when divided by 4, so a cell differs from its neighbours above
            // and beside it. At r = 1, c = 2 the index is 13 % 4 = 1, "±".
            std::string cell = symbols[(r * 7 + c * 3) % 4];
            // The links lie on diagonals. At r + c = 37 the note is 37 % 10 + 1 = 8; the result
            // stays within 1 to 10, the numbers in the footnotes table.
            if ((r + c) % 37 == 0)
                cell += "<A HREF=\"" +
                        MakeLinkAddress(shape.footnotesField, (r + c) % kFootnotes + 1) + "\">" +
                        std::to_string((r + c) % kFootnotes + 1) + "</A>";
            row.push_back(cell);
        }
        cells.rows.push_back(std::move(row));
    }
    grid.tables.push_back(cells);
    TableModel notes =
        Table(shape.footnotes, "Footnote", {Column(kUInt16, "Note", true), Column(kText, "Text")});
    for (int n = 1; n <= kFootnotes; ++n)
        notes.rows.push_back({std::int64_t(n), "Footnote " + std::to_string(n) + "."});
    grid.tables.push_back(notes);
    return grid;
}

HandbookModel BigHandbook() {
    HandbookModel handbook;
    const std::string sample =
        "Synthetic handbook for benchmarks and scale tests; sample content, not for clinical use.";
    PageModel texts{"Texts", 2001, {}};
    // One more name here would shift the number of every later table, and with it the targets of
    // the links and index rows below.
    for (const char* name : {"Credits", "About", "AboutZELMOR", "LegitimacyNotice",
                             "CrClCalculator", "T10d_01", "T17a_01", "CRTInfo", "CRTInfoT04"})
        texts.tables.push_back(Text(name, sample));
    handbook.pages.push_back(texts);  // tables 0-8

    // Table 9: the quick reference; tables 10-11: the content entries.
    TableModel menu =
        Table("Menu_01", "Section",
              {Column(kUInt16, "Id", true), Column(kText, "Link"), Column(kText, "Name")});
    menu.rows.push_back({std::int64_t(1), MakeLinkAddress(11, 0), std::string("Entries")});
    handbook.pages.push_back({"Quick Reference", 1002, {menu}});
    TableModel groups =
        Table("T1_01", "Group", {Column(kUInt16, "Group", true), Column(kText, "Name")});
    TableModel entries =
        Table("T1_02", "Entry|Summary|Details",
              {Column(kUInt16, "Group"), Column(kUInt16, "Entry", true), Column(kText, "Link"),
               Column(kText, "Name"), Column(kText, "Summary"), Column(kText, "Details")});
    for (int g = 1; g <= kGroups; ++g) {
        groups.rows.push_back({std::int64_t(g), "Group " + Word(g, 3)});
        for (int e = 0; e < kEntriesPerGroup; ++e) {
            // Runs on through the groups, from 1 to 5 000, so an index row can name an entry
            // without its group.
            int key = static_cast<int>(entries.rows.size()) + 1;
            // The related entry is one of the first group's 100 and never the entry itself: 250
            // links to 51, and 100 to 1.
            entries.rows.push_back({std::int64_t(g), std::int64_t(key), NoText{},
                                    "Entry " + Word(key, 4),
                                    "Summary of entry " + std::to_string(key) + ".",
                                    "Details of entry " + std::to_string(key) + ", see <A HREF='" +
                                        MakeLinkAddress(12, key % kEntriesPerGroup + 1, "0") +
                                        "'>a related entry</A>."});
        }
    }
    handbook.pages.push_back({"Entries", 1002, {groups, entries}});

    // Tables 12-17: the 500 x 100 grid and its footnotes.
    handbook.pages.push_back(GridPage(bighandbook::kLargeGrid));

    // Tables 18-20: the index (100 000 entries, so its numbers need 32 bits).
    std::vector<std::string> words;
    for (int i = 0; i < kIndexEntries; ++i)
        words.push_back(Word(i, 5) + " " + std::to_string(i % 97));
    // Has to come before the numbering below, so that ascending ids also follow the alphabet.
    SortByText(words);
    TableModel index =
        Table("Index_01", "Entry",
              {Column(kUInt32, "Id", true), Column(kUInt16, "Places"), Column(kUInt32, "Label"),
               Column(kUInt16, "Table"), Column(kUInt16, "Record"), Column(kText, "Anchor")});
    TableModel places =
        Table("Index_02", "Place",
              {Column(kUInt32, "Entry"), Column(kUInt32, "Id", true), Column(kUInt16, "Order"),
               Column(kUInt32, "Label"), Column(kUInt16, "Table"), Column(kUInt16, "Record"),
               Column(kText, "Anchor")});
    TableModel labels =
        Table("Index_labels", "Label", {Column(kUInt32, "Id", true), Column(kText, "Text")});
    const int entryCount = kGroups * kEntriesPerGroup;
    for (int i = 0; i < kIndexEntries; ++i) {
        // A label's number is the row count once it is added. Places add labels of their own, so
        // label and entry numbers drift apart: entry 1 uses labels 1 to 3, and entry 2 has label
        // 4.
        labels.rows.push_back({std::int64_t(labels.rows.size() + 1), words[i]});
        std::int64_t label = static_cast<std::int64_t>(labels.rows.size());
        int record = i % entryCount + 1;
        // A remainder means a single place, so the row names the content entry directly, in field
        // 12.
        if (i % kMultiPlaceEvery) {
            index.rows.push_back({std::int64_t(i + 1), std::int64_t(1), label, std::int64_t(12),
                                  std::int64_t(record), NoText{}});
            continue;
        }
        // An entry with two places points to field 20, the places table, at the first of its two
        // rows. Those are added below, so the number is the present count plus one: at i = 100 two
        // rows exist and the record is 3.
        index.rows.push_back({std::int64_t(i + 1), std::int64_t(2), label, std::int64_t(20),
                              std::int64_t(places.rows.size() + 1), NoText{}});
        for (int order = 1; order <= 2; ++order) {
            labels.rows.push_back({std::int64_t(labels.rows.size() + 1),
                                   words[i] + ", place " + std::to_string(order)});
            // The first place is a content entry, the second a group: record 101 leads to group
            // 101 % 50 + 1 = 2. The label was added just above, so its number is the count itself,
            // while this row is not yet counted and needs one more.
            places.rows.push_back(
                {std::int64_t(i + 1), std::int64_t(places.rows.size() + 1), std::int64_t(order),
                 std::int64_t(labels.rows.size()), std::int64_t(order == 1 ? 12 : 11),
                 std::int64_t(order == 1 ? record : record % kGroups + 1), NoText{}});
        }
    }
    handbook.pages.push_back({"Index", 1006, {index, places, labels}});

    // Table 21: the key of abbreviations.
    std::vector<std::string> abbreviations;
    // The number at the end keeps abbreviations distinct, since three-syllable words repeat after
    // 8 000 and are cut to five letters here: 25 gives "Haceb25".
    for (int i = 0; i < kAbbreviations; ++i)
        abbreviations.push_back(Word(i, 3).substr(0, 5) + std::to_string(i));
    SortByText(abbreviations);
    TableModel key = Table(
        "Key_01", "Abbreviation|Meaning",
        {Column(kUInt16, "Id", true), Column(kText, "Abbreviation"), Column(kText, "Meaning")});
    for (int i = 0; i < kAbbreviations; ++i)
        key.rows.push_back(
            {std::int64_t(i + 1), abbreviations[i], "Meaning of " + abbreviations[i]});
    handbook.pages.push_back({"Abbreviations", 1007, {key}});

    // Tables 22-27: a 20 x 12 grid beside the large one, for comparison.
    handbook.pages.push_back(GridPage(bighandbook::kSmallGrid));
    return handbook;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, because argv[1] is null when no argument was given.
    if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::cerr << "Usage: vg_make_big_handbook SOURCE_DIR\n"
                     "Writes the source of a large synthetic handbook (100 000 index entries, a "
                     "500 x 100 and a 20 x 12 grid,\n"
                     "5 000 entries, 10 000 abbreviations) into SOURCE_DIR, which must not exist "
                     "or be empty.\n"
                     "Pack it with: vgtool pack SOURCE_DIR OUT_DIR\n";
        return argc == 2 ? 0 : 64;
    }
    try {
        // The model is complete before writing starts; an exception from either step ends as a
        // message and status 1.
        WriteHandbookSource(BigHandbook(), argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "vg_make_big_handbook: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
