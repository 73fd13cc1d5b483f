#include "authoring/CheckContext.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "authoring/ImageStoreLayout.h"
#include "database/CatalogLayout.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/CrossReferenceLayout.h"
#include "database/FigureLayout.h"
#include "database/IndexLayout.h"
#include "database/PageKind.h"
#include "database/PlainTextLayout.h"
#include "database/TablePageLayout.h"
#include "database/TreePageLayout.h"
#include "models/TreeRecord.h"

namespace vg {

namespace {

// Table fields just past the last table stand for these pages: with 100 tables, fields 101 to 105
// are accepted and 106 names nothing.
constexpr int kProgramPageCount = 5;

// Label k of a label list as the content composer reads it: k = -1 is the text before the
// first "|", k >= 0 the text after the (k + 1)-th "|"; empty when the list runs out.
std::string LabelAt(std::string_view labels, int k) {
    std::size_t start = 0;
    // Each round steps past one bar, and k = -1 runs none. In "A|B|C", k = -1 gives A, k = 1 gives
    // C, and k = 2 finds no third bar and gives an empty text.
    for (int i = 0; i <= k; ++i) {
        std::size_t bar = labels.find('|', start);
        if (bar == std::string_view::npos) return {};
        start = bar + 1;
    }
    std::size_t end = labels.find('|', start);
    return std::string(
        labels.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// Tries the name in double quotes, in single quotes and bare. Letter case is ignored over the
// whole tag, the anchor's own letters included.
bool HasAnchorNamed(std::string_view text, const std::string& anchor) {
    for (const char* quote : {"\"", "'", ""}) {
        std::string tag = std::string("NAME=") + quote + anchor + quote;
        auto found =
            std::search(text.begin(), text.end(), tag.begin(), tag.end(), [](char a, char b) {
                // std::tolower is undefined for negative values other than EOF, which a plain char
                // can hold for bytes above 127, hence the casts.
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            });
        if (found == text.end()) continue;
        std::size_t after = (found - text.begin()) + tag.size();
        // A quoted name is closed by its quote. A bare one must be followed by the end, ">" or a
        // space, or NAME=1 would be found inside NAME=12.
        if (*quote || after == text.size() || text[after] == '>' || text[after] == ' ') return true;
    }
    return false;
}

}  // namespace

// Counts bars, so "A|B|C" has 2 labels, a list without a bar has 0, and an empty label between two
// bars still counts.
int LabelCount(std::string_view labels) {
    return static_cast<int>(std::count(labels.begin(), labels.end(), '|'));
}

CheckContext::CheckContext(ContentDatabase& database, const std::filesystem::path& directory,
                           std::vector<ContentProblem>& problems)
    : database_(database), directory_(directory), problems_(problems) {
    TableReader catalog(database, database.CatalogTable());
    TableReader pageInfo(database, database.PageInfoTable());
    for (int t = 0; t < database.TableCount(); ++t) {
        CheckedTable table;
        table.number = t;
        std::int64_t number = 0;
        catalog.ReadCell(table.name, kCatalogName, t);
        catalog.ReadCell(table.labels, kCatalogLabels, t);
        if (catalog.ReadCell(number, kCatalogPageRow, t)) table.pageRow = static_cast<int>(number);
        if (catalog.ReadCell(number, kCatalogRole, t)) table.role = static_cast<int>(number);
        // Page rows count from 1 and reader rows from 0. If the cell cannot be read the kind stays
        // 0, which PlaceProblem takes as a page that no view shows.
        if (pageInfo.ReadCell(number, kPageInfoKind, table.pageRow - 1))
            table.kind = static_cast<int>(number);
        // Compares with the last page alone, so tables of one page must be neighbours in the
        // catalog: page rows 5, 5, 6 make two pages, but 5, 6, 5 make three.
        if (pages_.empty() || pages_.back().row != table.pageRow)
            pages_.push_back({table.pageRow, table.kind, {}});
        pages_.back().tables.push_back(t);
        tables_.push_back(std::move(table));
    }
    // Needs a second pass, because a page's table count is known only after the whole catalog is
    // read. On a page with tables 7, 8 and 9, table 8 gets firstTable 7, level 2 and levelCount 3.
    for (const CheckedPage& page : pages_) {
        for (std::size_t level = 0; level < page.tables.size(); ++level) {
            CheckedTable& table = tables_[page.tables[level]];
            table.firstTable = page.tables.front();
            table.level = static_cast<int>(level) + 1;
            table.levelCount = static_cast<int>(page.tables.size());
        }
    }
}

// Creates the reader at the first request. The map owns it through a pointer, so a reference
// handed out earlier stays valid while readers for other tables are added.
const TableReader& CheckContext::Reader(int table) {
    auto& reader = readers_[table];
    if (!reader) reader = std::make_unique<TableReader>(database_, table);
    return *reader;
}

int CheckContext::Find(std::string_view name) const {
    for (const CheckedTable& table : tables_)
        if (CompareTextIgnoringCase(table.name, name) == 0) return table.number;
    return -1;
}

// A table number outside the handbook, such as -1 for a problem with the handbook as a whole, gets
// an empty name instead of an index into tables_.
void CheckContext::Report(int table, int row, int column, std::string message) {
    problems_.push_back({table,
                         table >= 0 && table < TableCount() ? tables_[table].name : std::string(),
                         row, column, std::move(message)});
}

void CheckContext::Warn(int table, int row, int column, std::string message) {
    Report(table, row, column, std::move(message));
    problems_.back().warning = true;
}

// Type 0 is neither numeric nor text here, so such a column fails ExpectNumeric as well as
// ExpectText and its cells read as absent.
bool CheckContext::IsNumeric(int table, int column) {
    int type = Reader(table).ColumnType(column);
    return type != 0 && type != kText;
}

bool CheckContext::IsText(int table, int column) {
    return Reader(table).ColumnType(column) == kText;
}

std::optional<std::int64_t> CheckContext::Number(int table, int row, int column) {
    std::int64_t value = 0;
    if (!IsNumeric(table, column) || !Reader(table).ReadCell(value, column, row))
        return std::nullopt;
    return value;
}

std::string CheckContext::Text(int table, int row, int column) {
    std::string text;
    if (IsText(table, column)) Reader(table).ReadCell(text, column, row);
    return text;
}

int CheckContext::FirstRowWith(int table, int column, std::int64_t value) {
    int rows = static_cast<int>(Reader(table).RowCount());
    // An absent number compares unequal to any value, so unreadable cells are passed over, even
    // when the value sought is 0.
    for (int row = 0; row < rows; ++row)
        if (Number(table, row, column) == value) return row;
    return -1;
}

// Extra columns are accepted. Row and column -1 mark a problem of the table as a whole.
bool CheckContext::ExpectColumnCount(int table, int count, const std::string& layout) {
    if (Reader(table).ColumnCount() >= count) return true;
    Report(table, -1, -1,
           layout + " needs at least " + std::to_string(count) + " columns; the table has " +
               std::to_string(Reader(table).ColumnCount()));
    return false;
}

bool CheckContext::ExpectNumeric(int table, int column, const std::string& what) {
    if (IsNumeric(table, column)) return true;
    Report(
        table, -1, column,
        what + " must be a number column, not " + ColumnTypeName(Reader(table).ColumnType(column)));
    return false;
}

bool CheckContext::ExpectText(int table, int column, const std::string& what) {
    if (IsText(table, column)) return true;
    Report(
        table, -1, column,
        what + " must be a Text column, not " + ColumnTypeName(Reader(table).ColumnType(column)));
    return false;
}

void CheckContext::ExpectRowKeys(int table, int column, const std::string& what) {
    if (!ExpectNumeric(table, column, what)) return;
    int rows = static_cast<int>(Reader(table).RowCount());
    for (int row = 0; row < rows; ++row) {
        // An unreadable key differs from any row number, so it is reported too, and shown as 0.
        // Row 0 must hold 1, row 1 must hold 2, and so on.
        if (auto key = Number(table, row, column); key != row + 1) {
            Report(table, row, column,
                   what + " is " + std::to_string(key.value_or(0)) +
                       "; it must equal the 1-based row number " + std::to_string(row + 1));
            return;  // one line per column: the rest is usually shifted the same way
        }
    }
}

void CheckContext::ExpectSorted(int table, int column, const std::string& why) {
    int rows = static_cast<int>(Reader(table).RowCount());
    bool numeric = IsNumeric(table, column);
    // A column of neither type has no order to test and is passed over without a report; a caller
    // that needs a type must ask for it separately.
    if (!numeric && !IsText(table, column)) return;
    for (int row = 1; row < rows; ++row) {
        // Equal neighbours pass: 5, 5, 7 is sorted, while 5, 4 is reported at the 4. An absent
        // number ranks below a present one, so an unreadable cell after a readable one counts as a
        // descent.
        bool descends = numeric ? Number(table, row, column) < Number(table, row - 1, column)
                                : CompareTextIgnoringCase(Text(table, row, column),
                                                          Text(table, row - 1, column)) < 0;
        // Stops at the first descent, so a column gives at most one problem.
        if (descends) {
            Report(table, row, column,
                   "not sorted: the value is below the one in row " + std::to_string(row - 1) +
                       " (" + why + ")");
            return;
        }
    }
}

void CheckContext::ExpectLabelsFrom(int table, int first, const std::string& layout) {
    int columns = Reader(table).ColumnCount();
    // With 6 columns and first = 2, columns 2 to 5 need 4 labels. A table narrower than first
    // expects 0, not a negative count.
    int expected = std::max(0, columns - first);
    int labels = LabelCount(Table(table).labels);
    if (labels != expected)
        Report(table, -1, -1,
               "the label list \"" + Table(table).labels + "\" has " + std::to_string(labels) +
                   " labels after its first \"|\", but the table has " + std::to_string(expected) +
                   " " + layout + " (columns " + std::to_string(first) + " on)");
}

// Judges the table field first, then the record, then the anchor, and returns the first failure.
// Field 0 is the home page, 1 to TableCount() are the handbook's tables, one above their index,
// and the values after those are the program's own pages.
std::string CheckContext::PlaceProblem(int tableField, int record,
                                       const std::optional<std::string>& anchor) {
    if (tableField == 0) return {};  // the home page
    if (tableField < 0)              // a damaged or signed table-field column
        return "table field " + std::to_string(tableField) + " names no table";
    int table = tableField - 1;
    if (table >= TableCount()) {
        int programPage = table - TableCount();
        if (programPage >= kProgramPageCount)
            return "table field " + std::to_string(tableField) +
                   " names no table (the handbook has " + std::to_string(TableCount()) + ")";
        if (programPage == 1 && record != 0)  // "DifferentPlaces" holds only built-in page 0
            return "the program's built-in pages have only record 0";
        return {};
    }
    const CheckedTable& target = Table(table);
    // The last two tables are refused by their position, without regard to the kind their page
    // has.
    if (target.kind == 0 || table >= TableCount() - 2)
        return "table " + target.name + " lies on a page of kind 0, which no view shows";
    int rows = static_cast<int>(Reader(table).RowCount());
    // Record 0 means the page as a whole and needs no row. Other records are held against the row
    // count, except on the kinds below that keep record numbers in a column, where the number need
    // not match a row.
    if (record != 0) {
        bool exists = record <= rows;
        if (target.kind == kTreeHtmlPage || target.kind == kTablePage) {
            exists = record <= rows;
        } else if (target.kind == kFigurePage) {
            exists = FirstRowWith(table, kFigureRecord, record) >= 0;
        } else if (target.kind == kCrossReferencePage) {
            // A record here is either a row or a footnote's own number: with 10 rows, record 12
            // exists only if some row holds 12 in the footnote column.
            exists = record <= rows || FirstRowWith(table, kFootnoteRecord, record) >= 0;
        } else if (target.kind == kIndexPage && table == target.firstTable) {
            // Entry keys are looked up in the first table of an index page; its other tables keep
            // the row-count rule.
            exists = FirstRowWith(table, kIndexEntryKey, record) >= 0;
        }
        if (!exists)
            return "record " + std::to_string(record) + " of table " + target.name +
                   " does not exist (" + std::to_string(rows) + " rows)";
    }
    if (anchor) return AnchorProblem(table, record, *anchor);
    return {};
}

std::string CheckContext::LinkProblem(int tableField, int record,
                                      const std::optional<std::string>& anchor) {
    const int table = tableField - 1;
    // Places other than a handbook table on a figure page go through the general rules. On a
    // figure page the anchor is not looked at.
    if (table < 0 || table >= TableCount() || Table(table).kind != kFigurePage)
        return PlaceProblem(tableField, record, anchor);
    const int row = FirstRowWith(table, kFigureRecord, record);
    if (row < 0)
        return "names no figure: no row of " + Table(table).name + " holds record " +
               std::to_string(record) + " in column 0 (a figure's record is its number + 1)";
    // The row was found by this very cell, so the fallback is not reached. Record 4 is figure 3,
    // whose picture FigureProblem looks for in image-store record 6.
    const std::int64_t figure = Number(table, row, kFigureRecord).value_or(0) - 1;
    if (std::string problem = FigureProblem(figure); !problem.empty())
        return "names figure " + std::to_string(figure) + ", which shows no picture: " + problem;
    return {};
}

const RecordStoreReader* CheckContext::ImageStore() {
    // The flag is kept apart from the optional because an empty optional can also mean that
    // opening failed; without it a missing store would be tried again for every figure.
    if (!imageStoreOpened_) {
        imageStore_ = RecordStoreReader::Open(directory_ / kImageStoreIndexName,
                                              directory_ / kImageStoreDataName);
        imageStoreOpened_ = true;
    }
    return imageStore_ ? &*imageStore_ : nullptr;
}

std::string CheckContext::FigureProblem(std::int64_t figure) {
    const RecordStoreReader* store = ImageStore();
    // An absent store is not a fault of one figure; CheckFigures reports it once for the handbook.
    if (!store) return {};
    // Figure n has its picture in record 2 * n, so a store of 10 records serves figures 0 to 4,
    // and figure 5 would need record 10. The test for a negative number comes before the
    // conversion to unsigned.
    if (figure < 0 || static_cast<std::uint64_t>(2 * figure) >= store->RecordCount())
        return "the image store has no record " + std::to_string(2 * figure) + " (it holds " +
               std::to_string(store->RecordCount()) + " records)";
    // A runtime error from reading or judging the record becomes the problem's text, so one
    // damaged record does not end the whole check.
    try {
        return PictureRecordProblem(store->Record(2 * figure));
    } catch (const std::runtime_error& error) {
        return std::string("image store: ") + error.what();
    }
}

std::optional<PictureHeader> CheckContext::FigureHeader(std::int64_t figure) {
    const RecordStoreReader* store = ImageStore();
    if (!store || figure < 0 || static_cast<std::uint64_t>(2 * figure) >= store->RecordCount())
        return std::nullopt;
    try {
        return ReadPictureHeader(store->Record(2 * figure));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::string CheckContext::AnchorProblem(int table, int record, const std::string& anchor) {
    const CheckedTable& target = Table(table);
    if (target.kind == kPlainTextPage) {
        if (HasAnchorNamed(Text(table, kPlainTextRow, kPlainTextColumn), anchor)) return {};
        return "anchor \"" + anchor + "\" is not named in the text of " + target.name;
    }
    // Anchors are numbers on these two kinds alone, and need a record whose sections can be
    // counted. Elsewhere, and for record 0, an anchor is accepted unjudged.
    if ((target.kind != kTreeHtmlPage && target.kind != kTablePage) || record == 0) return {};
    // std::stoi throws on a text without digits or on a number too large, so it is reached only
    // with one to five digits, at most 99999.
    bool number = !anchor.empty() && anchor.size() < 6 &&
                  anchor.find_first_not_of("0123456789") == std::string::npos;
    int sections = LabelledSections(table, record);
    // Sections count from 0: with 3 of them, anchor 2 passes and anchor 3 does not.
    if (number && std::stoi(anchor) < sections) return {};
    return "anchor \"" + anchor + "\" does not name one of the " + std::to_string(sections) +
           " labelled sections (0, 1, ...) of record " + std::to_string(record) + " of " +
           target.name;
}

int CheckContext::LabelledSections(int table, int record) {
    const CheckedTable& entry = Table(table);
    int level = entry.level;
    int levels = entry.levelCount;
    int last = entry.firstTable + levels - 1;
    int row = FirstRowWith(last, LevelKeyColumn(level - 1), record);
    if (row < 0) return 0;
    int contentRow =
        static_cast<int>(Number(last, row, LevelKeyColumn(levels - 1)).value_or(0)) - 1;
    bool tree = entry.kind == kTreeHtmlPage;
    int first = tree ? TreePageFirstSection(levels) : ContentPageFirstColumn(level, levels);
    int sections = 0;
    for (int column = first; column < Reader(last).ColumnCount(); ++column) {
        // A tree page's list names its sections as the tree's pane does (the last item names
        // every section after it).
        std::string label =
            tree ? TreeSectionLabel(Table(last).labels, column, levels)
                 : LabelAt(Table(last).labels, TablePageSectionLabel(column, levels));
        if (!label.empty() && !Text(last, contentRow, column).empty()) ++sections;
    }
    return sections;
}

}  // namespace vg
