// Writes the source of a large synthetic handbook for benchmarks and scale tests, about 125 MB
// packed: 100 000 index entries, cross-reference grids of 500 x 100 and 20 x 12, 5 000 content
// entries with long sections, 10 000 abbreviations and large figures, besides the tables the
// reader opens by name. Pack it with "vgtool pack SOURCE OUT"; it passes "vgtool check". The
// words are made up; the output is the same on every run.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include "BigHandbookGrids.h"
#include "authoring/SourceWriter.h"
#include "database/ColumnType.h"
#include "database/PageKind.h"
#include "database/TableReader.h"
#include "text/LinkAddress.h"

namespace {

using namespace vg;

constexpr int kGroups = 50;
constexpr int kEntriesPerGroup = 100;  // 5 000 content entries
constexpr int kFootnotes = 10;
constexpr int kMultiPlaceEvery = 100;  // every 100th index entry lists two places
constexpr int kFigures = 8;

// What makes the handbook big. The small one has the same pages and tables, for the test that
// checks what the generator writes.
struct Scale {
    int indexEntries;
    int abbreviations;
    std::size_t detailsLength;  // about how many bytes each entry's details run to
    int figureWidth, figureHeight;
};
// 5 000 details of 14 600 bytes make some 73 MB of text; eight uncompressed figures of
// 1 600 x 1 200 pixels some 46 MB.
constexpr Scale kFullScale{100000, 10000, 14600, 1600, 1200};
constexpr Scale kSmallScale{1000, 100, 500, 64, 48};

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

// Entry `key`'s details: paragraphs of made-up sentences, with a link to a related entry.
std::string Details(int key, const Scale& scale) {
    std::string details = "Details of entry " + std::to_string(key) + ", see <A HREF='" +
                          MakeLinkAddress(12, key % kEntriesPerGroup + 1, "0") +
                          "'>a related entry</A>.";
    for (int sentence = 0; details.size() < scale.detailsLength; ++sentence) {
        details += sentence % 8 == 0 ? "<P>" : " ";
        for (int word = 0; word < 12; ++word)
            details += (word ? " " : "") + Word(key * 131 + sentence * 17 + word, 2 + word % 3);
        details += ".";
    }
    return details;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// An uncompressed 24-bit BMP file of a diagonal colour ramp, different for every n.
std::string Figure(int n, const Scale& scale) {
    const int width = scale.figureWidth, height = scale.figureHeight;
    const std::uint32_t rowSize = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowSize * height;
    std::string bmp = "BM";
    PutLittleEndian(bmp, 54 + pixelBytes, 4);
    PutLittleEndian(bmp, 0, 4);
    PutLittleEndian(bmp, 54, 4);  // where the pixels begin
    PutLittleEndian(bmp, 40, 4);  // the size of the information header
    PutLittleEndian(bmp, width, 4);
    PutLittleEndian(bmp, height, 4);
    PutLittleEndian(bmp, 1, 2);   // planes
    PutLittleEndian(bmp, 24, 2);  // bits per pixel
    PutLittleEndian(bmp, 0, 4);   // no compression
    PutLittleEndian(bmp, pixelBytes, 4);
    PutLittleEndian(bmp, 2835, 4);  // 72 dots per inch, each way
    PutLittleEndian(bmp, 2835, 4);
    PutLittleEndian(bmp, 0, 4);
    PutLittleEndian(bmp, 0, 4);
    bmp.reserve(bmp.size() + pixelBytes);
    for (int y = 0; y < height; ++y) {
        std::string row(rowSize, '\0');
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<char>((x + y) / 11 + n * 40);
            row[3 * x + 1] = static_cast<char>(y / 5);
            row[3 * x + 2] = static_cast<char>(x / 7 + n * 20);
        }
        bmp += row;
    }
    return bmp;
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

HandbookModel BigHandbook(const Scale& scale) {
    HandbookModel handbook;
    const std::string sample =
        "Synthetic handbook for benchmarks and scale tests; sample content, not for clinical use.";
    PageModel texts{"Texts", 2001, {}};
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
            int key = static_cast<int>(entries.rows.size()) + 1;
            entries.rows.push_back(
                {std::int64_t(g), std::int64_t(key), NoText{}, "Entry " + Word(key, 4),
                 "Summary of entry " + std::to_string(key) + ".", Details(key, scale)});
        }
    }
    handbook.pages.push_back({"Entries", 1002, {groups, entries}});

    // Tables 12-17: the 500 x 100 grid and its footnotes.
    handbook.pages.push_back(GridPage(bighandbook::kLargeGrid));

    // Tables 18-20: the index (100 000 entries, so its numbers need 32 bits).
    std::vector<std::string> words;
    for (int i = 0; i < scale.indexEntries; ++i)
        words.push_back(Word(i, 5) + " " + std::to_string(i % 97));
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
    for (int i = 0; i < scale.indexEntries; ++i) {
        labels.rows.push_back({std::int64_t(labels.rows.size() + 1), words[i]});
        std::int64_t label = static_cast<std::int64_t>(labels.rows.size());
        int record = i % entryCount + 1;
        if (i % kMultiPlaceEvery) {
            index.rows.push_back({std::int64_t(i + 1), std::int64_t(1), label, std::int64_t(12),
                                  std::int64_t(record), NoText{}});
            continue;
        }
        index.rows.push_back({std::int64_t(i + 1), std::int64_t(2), label, std::int64_t(20),
                              std::int64_t(places.rows.size() + 1), NoText{}});
        for (int order = 1; order <= 2; ++order) {
            labels.rows.push_back({std::int64_t(labels.rows.size() + 1),
                                   words[i] + ", place " + std::to_string(order)});
            places.rows.push_back(
                {std::int64_t(i + 1), std::int64_t(places.rows.size() + 1), std::int64_t(order),
                 std::int64_t(labels.rows.size()), std::int64_t(order == 1 ? 12 : 11),
                 std::int64_t(order == 1 ? record : record % kGroups + 1), NoText{}});
        }
    }
    handbook.pages.push_back({"Index", 1006, {index, places, labels}});

    // Table 21: the key of abbreviations.
    std::vector<std::string> abbreviations;
    for (int i = 0; i < scale.abbreviations; ++i)
        abbreviations.push_back(Word(i, 3).substr(0, 5) + std::to_string(i));
    SortByText(abbreviations);
    TableModel key = Table(
        "Key_01", "Abbreviation|Meaning",
        {Column(kUInt16, "Id", true), Column(kText, "Abbreviation"), Column(kText, "Meaning")});
    for (int i = 0; i < scale.abbreviations; ++i)
        key.rows.push_back(
            {std::int64_t(i + 1), abbreviations[i], "Meaning of " + abbreviations[i]});
    handbook.pages.push_back({"Abbreviations", 1007, {key}});

    // Tables 22-27: a 20 x 12 grid beside the large one, for comparison.
    handbook.pages.push_back(GridPage(bighandbook::kSmallGrid));

    // Table 28: the figures.
    TableModel figures =
        Table("Fig_01", "Figure", {Column(kUInt16, "Figure", true), Column(kText, "Title")});
    for (int n = 1; n <= kFigures; ++n) {
        std::string name = "figures/ramp-" + std::to_string(n) + ".bmp";
        handbook.figures.push_back({name, Figure(n, scale)});
        figures.rows.push_back({std::int64_t(n), "Colour ramp " + std::to_string(n)});
    }
    handbook.pages.push_back({"Figures", kFigurePage, {figures}});
    return handbook;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout
            << "Usage: vg_make_big_handbook [--small] SOURCE_DIR\n"
               "Writes the source of a large synthetic handbook (100 000 index entries, a 500 x "
               "100 and a 20 x 12 grid,\n"
               "5 000 entries with long sections, 10 000 abbreviations, 8 large figures; about "
               "125 MB packed)\n"
               "into SOURCE_DIR, which must not exist or be empty.\n"
               "--small writes the same pages and tables with 1 000 index entries, short "
               "sections and small figures.\n"
               "Pack it with: vgtool pack SOURCE_DIR OUT_DIR\n";
        return 0;
    }
    const bool small = !arguments.empty() && arguments[0] == "--small";
    if (arguments.size() != (small ? 2u : 1u)) {
        std::cerr << "Usage: vg_make_big_handbook [--small] SOURCE_DIR (see --help)\n";
        return 64;
    }
    try {
        WriteHandbookSource(BigHandbook(small ? kSmallScale : kFullScale), arguments.back());
    } catch (const std::exception& error) {
        std::cerr << "vg_make_big_handbook: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
