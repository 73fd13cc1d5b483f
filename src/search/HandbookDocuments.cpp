#include "search/HandbookDocuments.h"

#include "database/ContentDatabase.h"
#include "database/FigureLayout.h"
#include "database/KeyLayout.h"
#include "database/LevelLayout.h"
#include "database/PageKind.h"
#include "database/TableReader.h"
#include "models/CrossReferenceRequest.h"
#include "models/CrossReferenceTable.h"
#include "models/CrossReferenceTree.h"
#include "models/IndexRows.h"
#include "models/TreeRecord.h"
#include "pages/PageRoute.h"
#include "pages/PageText.h"
#include "text/LinkAddress.h"
#include "text/TextHeight.h"
#include "text/Utf8.h"

namespace vg {

namespace {

// The title the key view shows, and so the history records, for every key.
constexpr const char* kKeyTitle = "Key/Abbrevations";

// The grid is read without a screen: widths are never used for the text.
class NoWidths : public FontMetricsSource {
  public:
    int TextWidth(std::u16string_view text) const override { return static_cast<int>(text.size()); }
    int LineHeight() const override { return 1; }
};

std::string WithoutColon(std::string title) {
    if (!title.empty() && title.back() == ':') title.pop_back();
    return title;
}

// A grid's link: the place's link address, then "," and the grid mode.
std::string GridLink(const PlaceRequest& place) {
    return MakeLinkAddress(place.tableField, place.FirstRecord()) + "," +
           std::to_string(place.records.size() > 1 ? place.records[1] : 0);
}

void AppendWords(std::string& text, std::string_view words) {
    if (words.empty()) return;
    if (!text.empty()) text += ' ';
    text += words;
}

}  // namespace

HandbookDocuments::HandbookDocuments(ContentDatabase& database) : database_(database) {
    pages_.Build(database);
}

HandbookDocuments::~HandbookDocuments() = default;

std::vector<DocumentPlace> HandbookDocuments::Places() {
    std::vector<DocumentPlace> places;
    const std::optional<int> index = pages_.Find(PageDirectory::kIndex);
    for (int table = 0; table < database_.PageInfoTable(); ++table) {
        const bool firstOfPage =
            table == 0 || database_.PageOfTable(table) != database_.PageOfTable(table - 1);
        switch (database_.PageKind(table)) {
            case kTablePage:
                AddTablePage(table, places);
                break;
            case kPlainTextPage:
                if (firstOfPage && pages_.Find(PageDirectory::kCrClCalculator) != table)
                    places.push_back({DocumentKind::Page, MakeLinkAddress(table + 1, 0)});
                break;
            case kTreeHtmlPage:
                AddTreeRecords(table, places);
                break;
            case kCrossReferencePage:
                if (firstOfPage) AddGrids(table, places);
                break;
            case kKeyPage:
                AddRows(DocumentKind::Abbreviation, table, places);
                break;
            case kFigurePage:
                AddRows(DocumentKind::Figure, table, places);
                break;
            default:
                break;
        }
    }
    // Index labels come last: they take the titles of the pages they lead to.
    if (index) AddRows(DocumentKind::IndexEntry, *index, places);
    return places;
}

void HandbookDocuments::AddTablePage(int table, std::vector<DocumentPlace>& places) {
    // Entries with children show a tree and entries with a direct link show another place;
    // only the rest are pages of their own.
    const PageRouter router(database_, pages_);
    const TableReader rows(database_, table);
    for (std::uint32_t row = 0; row < rows.RowCount() && row < 0xFFFF; ++row) {
        const int record = static_cast<int>(row) + 1;
        if (router.Resolve(table + 1, 1, record).kind == RouteKind::ContentPage)
            places.push_back({DocumentKind::Page, MakeLinkAddress(table + 1, record)});
    }
}

void HandbookDocuments::AddTreeRecords(int table, std::vector<DocumentPlace>& places) {
    const int levelCount = database_.LevelCount(table);
    if (levelCount < 1 || database_.TableLevel(table) != levelCount) return;
    const TableReader rows(database_, table);
    for (std::uint32_t row = 0; row < rows.RowCount(); ++row) {
        std::int64_t key = 0;
        if (!rows.ReadCell(key, LevelKeyColumn(levelCount - 1), static_cast<int>(row)) ||
            key <= 0 || key > 0xFFFF)
            continue;
        places.push_back({DocumentKind::Record, MakeLinkAddress(table + 1, static_cast<int>(key)),
                          table, static_cast<int>(row)});
    }
}

void HandbookDocuments::AddGrids(int table, std::vector<DocumentPlace>& places) {
    CrossReferenceTree tree(database_);
    if (!tree.Load(table)) return;
    const std::function<void(const std::vector<CrossReferenceGroup>&)> walk =
        [&](const std::vector<CrossReferenceGroup>& groups) {
            for (const CrossReferenceGroup& group : groups) {
                // "Compare All" shows every group's grid at once: the groups are found alone.
                const std::optional<GroupChoice> choice = tree.Choose(group.value, group.label);
                if (group.value.key != 0 && choice && choice->opensGrid)
                    places.push_back({DocumentKind::Grid, GridLink(choice->place), table});
                walk(group.subGroups);
            }
        };
    walk(tree.Items());
}

void HandbookDocuments::AddRows(DocumentKind kind, int table, std::vector<DocumentPlace>& places) {
    const TableReader rows(database_, table);
    for (std::uint32_t row = 0; row < rows.RowCount(); ++row)
        places.push_back({kind, {}, table, static_cast<int>(row)});
}

std::optional<SearchDocument> HandbookDocuments::Compose(const DocumentPlace& place) {
    switch (place.kind) {
        case DocumentKind::Page:
            return ComposePage(place);
        case DocumentKind::Record:
            return ComposeRecord(place);
        case DocumentKind::Grid:
            return ComposeGrid(place);
        case DocumentKind::Abbreviation:
            return ComposeAbbreviation(place);
        case DocumentKind::Figure:
            return ComposeFigure(place);
        case DocumentKind::IndexEntry:
            return ComposeIndexEntry(place);
        case DocumentKind::Note:
            break;
    }
    return std::nullopt;
}

std::optional<SearchDocument> HandbookDocuments::ComposePage(const DocumentPlace& place) {
    std::optional<ComposedPage> page = ComposeLinkedPage(database_, pages_, place.link);
    if (!page) return std::nullopt;
    titles_[place.link] = page->title;
    return SearchDocument{place, page->title, {}, HtmlToPlainText(page->html)};
}

std::optional<SearchDocument> HandbookDocuments::ComposeRecord(const DocumentPlace& place) {
    const std::optional<ParsedLink> link = ParseLinkAddress(place.link);
    if (!link || place.table < 0) return std::nullopt;
    const TreeRecord record =
        ComposeTreeRecord(database_, TreeItemValue{link->tableField, link->record});
    const int levelCount = database_.LevelCount(place.table);
    std::string label;
    TableReader(database_, place.table)
        .ReadCell(label, LevelLabelColumn(levelCount - 1), place.row);
    // The tree view's history title is the page's, whichever record it shows.
    std::string title = WithoutColon(database_.PageTitle(place.table));
    titles_[place.link] = title;
    return SearchDocument{place, std::move(title), std::move(label), HtmlToPlainText(record.html)};
}

std::optional<SearchDocument> HandbookDocuments::ComposeGrid(const DocumentPlace& place) {
    const std::optional<ParsedLink> link = ParseLinkAddress(place.link);
    const std::size_t comma = place.link.find(',');
    if (!link || comma == std::string::npos || place.table < 0) return std::nullopt;
    const int mode = std::atoi(place.link.c_str() + comma + 1);
    const int table = link->tableField - 1;

    const CrossReferenceTree& tree = TreeOf(place.table);
    const NoWidths widths;
    CrossReferenceTable grid(database_, widths);
    grid.LoadTable({table, static_cast<std::uint16_t>(link->record),
                    static_cast<std::uint16_t>(mode),
                    CrossReferenceRequest::KeyTableFor(database_, table)});
    std::string text;
    for (int column = 0; column < grid.ColumnCount(); ++column)
        AppendWords(text, Utf8Encode(grid.ColumnHeader(column).label));
    for (int row = 0; row < grid.RowCount(); ++row) {
        AppendWords(text, Utf8Encode(grid.RowHeader(row).label));
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            grid.LoadCell(row, column);
            if (const CellEntry& cell = grid.Cell(row, column); cell.text)
                AppendWords(text, Utf8Encode(*cell.text));
        }
    }
    // The group's label names the grid as the selection tree's item does.
    std::string heading;
    std::string title = grid.Title();
    const std::function<bool(const std::vector<CrossReferenceGroup>&)> find =
        [&](const std::vector<CrossReferenceGroup>& groups) {
            for (const CrossReferenceGroup& group : groups) {
                const std::optional<GroupChoice> choice = tree.Choose(group.value, group.label);
                if (group.value.key != 0 && choice && choice->opensGrid &&
                    GridLink(choice->place) == place.link) {
                    heading = group.label;
                    title = choice->historyTitle;
                    return true;
                }
                if (find(group.subGroups)) return true;
            }
            return false;
        };
    find(tree.Items());
    return SearchDocument{place, std::move(title), std::move(heading), {std::move(text), {}}};
}

std::optional<SearchDocument> HandbookDocuments::ComposeAbbreviation(const DocumentPlace& place) {
    const TableReader key(database_, place.table);
    std::string abbreviation, meaning;
    if (!key.ReadCell(abbreviation, kKeyAbbreviation, place.row) || abbreviation.empty())
        return std::nullopt;
    key.ReadCell(meaning, kKeyMeaning, place.row);
    DocumentPlace located = place;
    located.link = MakeLinkAddress(place.table + 1, 0);
    // The meaning is what a reader searches by: it names the document as the abbreviation does.
    // Short places are all heading: their text is not indexed a second time as a body.
    return SearchDocument{located, kKeyTitle, abbreviation + ": " + meaning, {}};
}

std::optional<SearchDocument> HandbookDocuments::ComposeFigure(const DocumentPlace& place) {
    const TableReader figures(database_, place.table);
    std::int64_t record = 0;
    std::string title;
    if (!figures.ReadCell(record, kFigureRecord, place.row) || record <= 0 || record > 0xFFFF ||
        !figures.ReadCell(title, kFigureTitle, place.row) || title.empty())
        return std::nullopt;
    DocumentPlace located = place;
    located.link = MakeLinkAddress(place.table + 1, static_cast<int>(record));
    return SearchDocument{located, title, title, {}};
}

std::optional<SearchDocument> HandbookDocuments::ComposeIndexEntry(const DocumentPlace& place) {
    if (!index_) index_ = std::make_unique<IndexRows>(database_, pages_);
    const IndexRows& rows = *index_;
    if (place.row < 0 || place.row >= rows.RowCount()) return std::nullopt;
    std::string label = rows.ItemText(place.row);
    const PlaceRequest target = rows.Target(place.row);
    if (label.empty() || target.tableField <= 0) return std::nullopt;
    DocumentPlace located = place;
    located.link =
        MakeLinkAddress(target.tableField, target.FirstRecord(), target.anchor.value_or(""));
    std::string title = TitleOf(MakeLinkAddress(target.tableField, target.FirstRecord()));
    return SearchDocument{located, std::move(title), std::move(label), {}};
}

CrossReferenceTree& HandbookDocuments::TreeOf(int table) {
    if (!tree_ || treeTable_ != table) {
        tree_ = std::make_unique<CrossReferenceTree>(database_);
        tree_->Load(table);
        treeTable_ = table;
    }
    return *tree_;
}

std::string HandbookDocuments::TitleOf(const std::string& link) {
    if (const auto known = titles_.find(link); known != titles_.end()) return known->second;
    if (std::optional<ComposedPage> page = ComposeLinkedPage(database_, pages_, link))
        return titles_[link] = page->title;
    const std::optional<ParsedLink> parsed = ParseLinkAddress(link);
    return parsed ? WithoutColon(database_.PageTitle(parsed->tableField - 1)) : std::string();
}

}  // namespace vg
