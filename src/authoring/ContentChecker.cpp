#include "authoring/ContentChecker.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "authoring/CheckContext.h"
#include "authoring/FileAccess.h"
#include "authoring/HandbookFiles.h"
#include "authoring/ImageStoreLayout.h"
#include "authoring/PageHtmlChecks.h"
#include "authoring/PageLayoutChecks.h"
#include "authoring/RedirectChecks.h"
#include "authoring/StructureChecks.h"
#include "authoring/TextCheck.h"
#include "database/CatalogLayout.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/CrossReferenceLayout.h"
#include "database/FigureLayout.h"
#include "database/PageKind.h"
#include "pages/PageDirectory.h"
#include "text/LinkAddress.h"

namespace vg {

std::string ContentProblem::Line() const {
    std::string line;
    if (table >= 0) line = tableName + " (table " + std::to_string(table) + ")";
    if (row >= 0) line += (line.empty() ? "" : " ") + std::string("row ") + std::to_string(row);
    if (column >= 0)
        line += (line.empty() ? "" : " ") + std::string("column ") + std::to_string(column);
    const std::string text = line.empty() ? message : line + ": " + message;
    return warning ? "warning: " + text : text;
}

namespace {

// CheckKinds reports pages of a kind not listed here, so a kind that gains a view must be added.
// Kind 0 is absent on purpose, since the system page alone may have it.
constexpr int kKnownKinds[] = {kDualListPage, kTreeHtmlPage, kTablePage, kCrossReferencePage,
                               kPepPage,      kIndexPage,    kKeyPage,   kPlainTextPage,
                               kFigurePage};

// Tables the reader opens by name, and what for.
struct NamedTable {
    const char* name;
    // Goes into the messages as it stands, in brackets when the table is absent and directly
    // before "needs kind ..." when its page is of the wrong kind.
    const char* use;
    int kind;  // the page kind it must have; 0: any kind a view shows
};

// CheckNamedTables spells CRTInfo, CRTInfoT04, T4_01_01 and T4_Footnotes again for its order and
// key-text tests, so a change of one of these names has to be made in both places.
constexpr NamedTable kNamedTables[] = {
    {PageDirectory::kIndex, "the index, opened by the letter buttons and the index button",
     kIndexPage},
    {PageDirectory::kIndexLabels, "the index labels, the second table after Index_01", kIndexPage},
    {PageDirectory::kQuickReference, "the quick reference, opened from the home page", 0},
    {PageDirectory::kCredits, "opened by a tap on the home page's title banner", 0},
    {PageDirectory::kAbout, "opened by the About menu command", 0},
    {PageDirectory::kAboutMaker, "opened by the About ZELMOR menu command", 0},
    {PageDirectory::kLegitimacyNotice, "opened by the Legitimacy Notice menu command", 0},
    {PageDirectory::kCrClCalculator, "the creatinine clearance calculator", kPlainTextPage},
    {PageDirectory::kNormalDosing, "linked by the calculator's result page for a normal value", 0},
    {PageDirectory::kReducedDosing, "linked by the calculator's result page for an abnormal value",
     0},
    {"CRTInfo", "the key text of the cross-reference tables", 0},
    {"CRTInfoT04", "the key text of the cross-reference tables from T4_01_01 to T4_Footnotes", 0},
    {"T4_01_01", "the first table whose grids use the key CRTInfoT04", kCrossReferencePage},
    {"T4_Footnotes", "the last table whose grids use the key CRTInfoT04", kCrossReferencePage},
};

// True for an empty text as well, so it says nothing about the length.
bool IsHexDigits(std::string_view text) {
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The link addresses in a text: the whole text when it is one, and the values of HREF
// attributes that begin with "L".
std::vector<std::string> LinksIn(std::string_view text) {
    std::vector<std::string> links;
    // The length is tested before the characters are read. L and six hexadecimal digits must be
    // followed by the end or "#", which keeps ordinary words that begin with L from being taken
    // for links.
    if (text.size() >= 7 && text[0] == 'L' && IsHexDigits(text.substr(1, 6)) &&
        (text.size() == 7 || text[7] == '#'))
        links.emplace_back(text);
    // Looks for each "=" and then at what surrounds it. In <A HREF="L00100A#2"> the "=" is at 7,
    // HREF fills 3 to 6, the quote is at 8 and the value starts at 9.
    for (std::size_t at = 0; (at = text.find('=', at)) != std::string_view::npos; ++at) {
        // Four characters must precede the "=" and two must follow, or the reads below would leave
        // the text.
        if (at < 4 || at + 2 >= text.size()) continue;
        std::string name(text.substr(at - 4, 4));
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        char quote = text[at + 1];
        // The digits are not tested here, so that a malformed address still reaches CheckLink and
        // is reported. Values that begin with something other than L are not taken as handbook
        // links.
        if (name != "HREF" || (quote != '"' && quote != '\'') || text[at + 2] != 'L') continue;
        // The value ends at the same kind of quote that opened it; one that is not closed yields
        // no link.
        std::size_t close = text.find(quote, at + 2);
        if (close == std::string_view::npos) continue;
        links.emplace_back(text.substr(at + 2, close - at - 2));
    }
    return links;
}

class Checker {
  public:
    Checker(ContentDatabase& database, const std::filesystem::path& directory,
            std::vector<ContentProblem>& problems)
        : context_(database, directory, problems) {}

    void Run() {
        CheckStructure(context_);
        CheckCatalog();
        CheckNames();
        CheckKinds();
        CheckNamedTables();
        for (const CheckedPage& page : context_.Pages())
            if (page.row != SystemPageRow()) CheckPageLayout(context_, page);
        CheckTexts();
        CheckLinks();
        CheckRedirects(context_);
        CheckPageHtml(context_);
        CheckUniqueIds();
        CheckFigures();
    }

  private:
    int CatalogTable() { return context_.Database().CatalogTable(); }
    // The page the catalog itself lies on, which the layout, kind and link checks treat apart from
    // content pages.
    int SystemPageRow() { return context_.Table(CatalogTable()).pageRow; }

    void CheckCatalog() {
        int catalog = CatalogTable();
        // The rest of this check reads the catalog, so without one a single problem is reported
        // and nothing further is tested here.
        if (catalog < 1) {
            context_.Report(-1, -1, -1, "the handbook has no catalog and page-info tables");
            return;
        }
        if (static_cast<int>(context_.Reader(catalog).RowCount()) != context_.TableCount())
            context_.Report(catalog, -1, -1,
                            "the catalog has " +
                                std::to_string(context_.Reader(catalog).RowCount()) + " rows for " +
                                std::to_string(context_.TableCount()) + " tables");
        context_.ExpectRowKeys(catalog, kCatalogTableField, "the table number + 1");
        context_.ExpectSorted(catalog, kCatalogPageRow, "tables of one page follow each other");
        CheckCatalogCopies(catalog);
        int pageInfo = context_.Database().PageInfoTable();
        // Asked first because ExpectRowKeys would report a column that is not numeric, and for
        // this column that is not counted as a problem.
        if (context_.IsNumeric(pageInfo, kPageInfoPage))
            context_.ExpectRowKeys(pageInfo, kPageInfoPage, "the page number");
        int pageInfoRows =
            static_cast<int>(context_.Reader(context_.Database().PageInfoTable()).RowCount());
        // The lowest page row not yet accounted for. With tables on pages 1, 2 and 5 it is 3 when
        // page 5 comes, so pages 3 to 4 are reported as having no tables.
        int expected = 1;
        for (const CheckedPage& page : context_.Pages()) {
            if (page.row < 1 || page.row > pageInfoRows) {
                context_.Report(page.tables.front(), -1, -1,
                                "lies on page " + std::to_string(page.row) +
                                    ", which the page-info table (" + std::to_string(pageInfoRows) +
                                    " rows) lacks");
            } else if (page.row > expected) {
                context_.Report(page.tables.front(), -1, -1,
                                "pages " + std::to_string(expected) + " to " +
                                    std::to_string(page.row - 1) + " have no tables");
            }
            // Taken from the page just seen, not counted up by one, so that a gap is reported once
            // and not again for the pages after it.
            expected = page.row + 1;
        }
    }

    // The level and the column count that packing writes beside each table must be the ones the
    // pages and the descriptors give: a difference shows damage to the catalog or Struct.pdb.
    void CheckCatalogCopies(int catalog) {
        const struct {
            int column;
            const char* what;
        } copies[] = {{kCatalogLevel, "level within its page"},
                      {kCatalogColumnCount, "column count"}};
        for (const auto& copy : copies) {
            // A copy that is not stored as a number cannot be compared and is passed over.
            if (!context_.IsNumeric(catalog, copy.column)) continue;
            for (int t = 0; t < context_.TableCount(); ++t) {
                // The level comes from the table's position among its page's tables and the column
                // count from the table's own reader, so neither is taken from the catalog column
                // under test.
                std::int64_t actual = copy.column == kCatalogLevel
                                          ? context_.Table(t).level
                                          : context_.Reader(t).ColumnCount();
                auto stored = context_.Number(catalog, t, copy.column);
                // An unreadable cell is not a difference; a stored number that disagrees is. Row t
                // of the catalog describes table t.
                if (stored && *stored != actual) {
                    context_.Report(catalog, t, copy.column,
                                    std::string("the catalog gives table ") + std::to_string(t) +
                                        " the " + copy.what + " " + std::to_string(*stored) +
                                        "; it has " + std::to_string(actual));
                    break;  // one line per column: the rest is usually shifted the same way
                }
            }
        }
    }

    void CheckNames() {
        std::map<std::string, int> seen;
        for (int t = 0; t < context_.TableCount(); ++t) {
            // A copy, because it is turned to lower case below while the table keeps its own
            // spelling for the messages.
            std::string name = context_.Table(t).name;
            if (name.empty()) {
                context_.Report(t, -1, -1, "the table has no name in the catalog");
                // Tables without a name stay out of the map, or the second of them would also be
                // reported as a duplicate.
                continue;
            }
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // emplace leaves an existing entry alone, so later duplicates are held against the
            // first. If table 3 is Doses and table 8 is DOSES, table 8 is reported and table 3
            // named as the one the reader finds.
            if (auto [first, inserted] = seen.emplace(name, t); !inserted)
                context_.Report(t, -1, -1,
                                "table " + std::to_string(first->second) +
                                    " has the same name (letter case ignored); "
                                    "the reader finds only the first");
        }
    }

    void CheckKinds() {
        for (const CheckedPage& page : context_.Pages()) {
            bool known = std::find(std::begin(kKnownKinds), std::end(kKnownKinds), page.kind) !=
                         std::end(kKnownKinds);
            // Kind 0 passes on the system page alone; on another page it is reported like an
            // unknown number.
            if (!known && !(page.kind == 0 && page.row == SystemPageRow()))
                context_.Report(page.tables.front(), -1, -1,
                                "page " + std::to_string(page.row) + " has kind " +
                                    std::to_string(page.kind) + ", which no view shows");
        }
    }

    void CheckNamedTables() {
        for (const NamedTable& named : kNamedTables) {
            int table = context_.Find(named.name);
            if (table < 0) {
                context_.Report(-1, -1, -1,
                                std::string("no table named ") + named.name +
                                    ", which the reader opens by name (" + named.use + ")");
                // An absent table is reported once here; the tests after the loop look it up again
                // and skip it.
                continue;
            }
            int kind = context_.Table(table).kind;
            // A named kind must match exactly. An entry with kind 0 accepts whatever kind the page
            // has except 0, so the two halves of the condition cover separate entries.
            if ((named.kind != 0 && kind != named.kind) || (named.kind == 0 && kind == 0))
                context_.Report(table, -1, -1,
                                std::string("lies on a page of kind ") + std::to_string(kind) +
                                    "; " + named.use +
                                    (named.kind ? " needs kind " + std::to_string(named.kind)
                                                : " needs a shown page"));
        }
        int index = context_.Find(PageDirectory::kIndex);
        int labels = context_.Find(PageDirectory::kIndexLabels);
        // The index is reached both by its name and as the first table of its kind, and the two
        // ways must lead to the same table.
        if (index >= 0 && context_.Database().FirstTableOfKind(kIndexPage) != index)
            context_.Report(
                index, -1, -1,
                "the index view shows the first table of kind 1006, which is not Index_01");
        // The distance is fixed: with the index as table 20 the labels must be table 22, whatever
        // table 21 is.
        if (index >= 0 && labels >= 0 && labels != index + 2)
            context_.Report(
                labels, -1, -1,
                "must be the second table after Index_01, where the places page reads labels");
        int first = context_.Find("T4_01_01");
        int last = context_.Find("T4_Footnotes");
        // The two names mark the ends of a range of tables, and in the wrong order the range would
        // be empty.
        if (first >= 0 && last >= 0 && last < first)
            context_.Report(last, -1, -1,
                            "lies before T4_01_01; the grids between them use the key CRTInfoT04");
        // The lookup comes before the read, because Find gives -1 for an absent table, which Text
        // must not be asked for. An empty text and a cell that is not text are both reported.
        for (const char* key : {"CRTInfo", "CRTInfoT04"})
            if (int table = context_.Find(key);
                table >= 0 && context_.Text(table, kGridKeyRow, kGridKeyColumn).empty())
                context_.Report(table, 0, 0, "the key text (row 0, column 0, Text) is missing");
        if (context_.Database().FirstTableOfKind(kKeyPage) < 0)
            context_.Report(-1, -1, -1,
                            "no page of kind 1007: the key button has no abbreviations to show");
    }

    // Goes through every table, those of the system page included, unlike CheckLinks.
    void CheckTexts() {
        for (int t = 0; t < context_.TableCount(); ++t) {
            const TableReader& reader = context_.Reader(t);
            for (int column = 0; column < reader.ColumnCount(); ++column) {
                if (!context_.IsText(t, column)) continue;
                for (int row = 0; row < static_cast<int>(reader.RowCount()); ++row) {
                    std::string text = context_.Text(t, row, column);
                    if (std::string problem = TextProblem(text); !problem.empty())
                        context_.Report(t, row, column, problem);
                    // Compares the stored length with the width the column declares; a text that
                    // fills the column exactly passes. One cell can give both this problem and the
                    // one above.
                    if (reader.CellLength(column, row) > reader.ColumnWidth(column))
                        context_.Report(
                            t, row, column,
                            "the text is " + std::to_string(reader.CellLength(column, row)) +
                                " bytes long, more than the column's maximum length of " +
                                std::to_string(reader.ColumnWidth(column)));
                }
            }
        }
    }

    void CheckLinks() {
        for (int t = 0; t < context_.TableCount(); ++t) {
            // Names and labels in the catalog are not page content, so they are not searched for
            // links.
            if (context_.Table(t).pageRow == SystemPageRow()) continue;
            const TableReader& reader = context_.Reader(t);
            for (int column = 0; column < reader.ColumnCount(); ++column) {
                if (!context_.IsText(t, column)) continue;
                // One cell may hold several links, and each is checked and reported on its own, at
                // the same table, row and column.
                for (int row = 0; row < static_cast<int>(reader.RowCount()); ++row)
                    for (const std::string& link : LinksIn(context_.Text(t, row, column)))
                        CheckLink(t, row, column, link);
            }
        }
    }

    void CheckLink(int table, int row, int column, const std::string& link) {
        auto parsed = ParseLinkAddress(link);
        // Parsing alone is not relied on: the characters after L must be hexadecimal digits, and
        // an eighth character must be "#". L00100A#2 meets this, L00100AB does not.
        if (!parsed || !IsHexDigits(std::string_view(link).substr(1, 6)) ||
            (link.size() > 7 && link[7] != '#')) {
            context_.Report(table, row, column,
                            "malformed link address \"" + link + "\" (L + 6 hexadecimal digits)");
            // A malformed address has no dependable table field or record, so its target is not
            // looked up.
            return;
        }
        if (std::string problem =
                context_.LinkProblem(parsed->tableField, parsed->record, parsed->anchor);
            !problem.empty())
            context_.Report(table, row, column, "link " + link + ": " + problem);
    }

    // Checks a pair of tables. The first gives each place its unique id and is sorted by place;
    // the second lists rows of the first in ascending order of id, so that both directions can be
    // searched. If rows 1 to 3 hold the ids 30, 10 and 20, the second must list 2, 3, 1.
    void CheckUniqueIds() {
        int places = context_.Find(kLinkToUidTableName);
        int index = context_.Find(kUidToLinkTableName);
        if (places < 0 || index < 0) {
            context_.Report(-1, -1, -1,
                            std::string("no table named ") +
                                (places < 0 ? kLinkToUidTableName : kUidToLinkTableName) +
                                ": bookmarks cannot be placed");
            return;
        }
        // The key columns are tested if numeric; another type is let pass, unlike the columns
        // below, which the comparison cannot do without.
        for (auto [table, key] :
             {std::pair(places, kLinkToUidKey), std::pair(index, kUidToLinkKey)})
            if (context_.IsNumeric(table, key))
                context_.ExpectRowKeys(table, key, "the row number");
        // The first column that fails is reported and ends the check, since the loops below would
        // read its cells as 0 and report row after row.
        if (!context_.ExpectNumeric(places, kLinkToUidTableField, "the table field") ||
            !context_.ExpectNumeric(places, kLinkToUidRecord, "the record number") ||
            !context_.ExpectNumeric(places, kLinkToUidUid, "the unique id") ||
            !context_.ExpectNumeric(index, kUidToLinkRow,
                                    "the row of " + std::string(kLinkToUidTableName)))
            return;

        int rows = static_cast<int>(context_.Reader(places).RowCount());
        // Kept for the second loop, which needs the id of a row by its number.
        std::vector<std::uint32_t> uids(rows);
        std::map<std::uint32_t, int> rowOfUid;
        for (int row = 0; row < rows; ++row) {
            auto field = context_.Number(places, row, kLinkToUidTableField).value_or(0);
            auto record = context_.Number(places, row, kLinkToUidRecord).value_or(0);
            // Ids are compared as unsigned 32-bit numbers, so a cell that reads as -1 becomes
            // 4294967295 and belongs at the end of the order, not before 0.
            uids[row] =
                static_cast<std::uint32_t>(context_.Number(places, row, kLinkToUidUid).value_or(0));
            if (row > 0) {
                auto before = std::make_pair(
                    context_.Number(places, row - 1, kLinkToUidTableField).value_or(0),
                    context_.Number(places, row - 1, kLinkToUidRecord).value_or(0));
                // Pairs compare by table field first, then by record. After (5, 1), (5, 2) passes,
                // while (5, 1) again or (4, 9) is reported.
                if (std::make_pair(field, record) <= before)
                    context_.Report(
                        places, row, kLinkToUidTableField,
                        "not sorted: places must ascend by table field and record, each once");
            }
            if (uids[row] == 0)
                context_.Report(places, row, kLinkToUidUid, "unique id 0 means none");
            // Id 0 was reported just above, so further zeros are not reported as duplicates as
            // well. The map keeps the first row of an id for the message.
            if (auto [first, inserted] = rowOfUid.emplace(uids[row], row);
                !inserted && uids[row] != 0)
                context_.Report(places, row, kLinkToUidUid,
                                "unique id " + std::to_string(uids[row]) +
                                    " is also given in row " + std::to_string(first->second));
            // No anchor is passed, so the table and record alone are judged. PlaceProblem is used
            // instead of LinkProblem because a figure page as a whole, record 0, is a valid place
            // for an id.
            if (std::string problem =
                    context_.PlaceProblem(static_cast<int>(field), static_cast<int>(record), {});
                !problem.empty())
                context_.Report(places, row, kLinkToUidTableField, "the place " + problem);
        }

        int indexRows = static_cast<int>(context_.Reader(index).RowCount());
        // A difference in length is reported but does not stop the loop below, which still tests
        // the rows that are there.
        if (indexRows != rows)
            context_.Report(index, -1, -1,
                            "has " + std::to_string(indexRows) + " rows for the " +
                                std::to_string(rows) + " rows of " + kLinkToUidTableName);
        // Rows already listed. With equal row counts, no target out of range and none listed
        // twice, each place is listed exactly once.
        std::set<std::int64_t> pointed;
        // Below the smallest id, so the first row is accepted whatever its id, 0 included.
        std::int64_t previousUid = -1;
        for (int row = 0; row < indexRows; ++row) {
            auto target = context_.Number(index, row, kUidToLinkRow).value_or(0);
            // The range is tested first, so a number out of range does not enter the set and does
            // not index uids below. An unreadable cell reads as 0 and counts as out of range.
            if (target < 1 || target > rows || !pointed.insert(target).second) {
                context_.Report(
                    index, row, kUidToLinkRow,
                    "row " + std::to_string(target) + " of " + kLinkToUidTableName +
                        (target < 1 || target > rows ? " does not exist" : " is listed twice"));
                // A bad row leaves previousUid as it was, so the next good row is compared with
                // the last good one.
                continue;
            }
            // Targets count from 1 and uids from 0. The id is widened to 64 bits so that it
            // compares correctly with the starting value -1.
            std::int64_t uid = uids[target - 1];
            if (uid <= previousUid)
                context_.Report(index, row, kUidToLinkRow,
                                "not sorted: the unique ids it points to must ascend (" +
                                    std::to_string(uid) + " follows " +
                                    std::to_string(previousUid) + ")");
            previousUid = uid;
        }
    }

    void CheckFigures() {
        std::vector<int> figureTables;
        for (const CheckedPage& page : context_.Pages())
            if (page.kind == kFigurePage)
                figureTables.insert(figureTables.end(), page.tables.begin(), page.tables.end());
        if (figureTables.empty()) return;

        if (!context_.ImageStore()) {
            context_.Report(-1, -1, -1,
                            std::string("the image store ") + kImageStoreIndexName + " / " +
                                kImageStoreDataName +
                                " is missing or unreadable: figures show without pictures");
            return;
        }
        for (int table : figureTables) {
            if (!context_.ExpectNumeric(table, kFigureRecord, "the figure's record number") ||
                !context_.ExpectText(table, kFigureTitle, "the figure's title"))
                continue;
            for (int row = 0; row < static_cast<int>(context_.Reader(table).RowCount()); ++row) {
                std::int64_t figure = context_.Number(table, row, kFigureRecord).value_or(0) - 1;
                if (std::string problem = context_.FigureProblem(figure); !problem.empty()) {
                    context_.Report(table, row, kFigureRecord,
                                    "figure " + std::to_string(figure) + ": " + problem);
                    continue;
                }
                const std::optional<PictureHeader> header = context_.FigureHeader(figure);
                const std::int64_t decoded =
                    header ? std::int64_t{header->width} * header->height * 4 : 0;
                if (decoded > kLargeDecodedPicture)
                    context_.Warn(table, row, kFigureRecord,
                                  "figure " + std::to_string(figure) + ": its picture is " +
                                      std::to_string(header->width) + " x " +
                                      std::to_string(header->height) + " pixels, " +
                                      std::to_string(decoded >> 20) +
                                      " MB decoded, which the reader holds while it shows");
            }
        }
    }

    CheckContext context_;
};

}  // namespace

std::vector<ContentProblem> CheckContent(ContentDatabase& database,
                                         const std::filesystem::path& directory) {
    // Declared before the Checker, whose context keeps a reference to this list and appends to it
    // during Run.
    std::vector<ContentProblem> problems;
    Checker(database, directory, problems).Run();
    return problems;
}

}  // namespace vg
