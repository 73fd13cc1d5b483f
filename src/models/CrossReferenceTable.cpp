#include "models/CrossReferenceTable.h"

#include <algorithm>
#include <utility>

#include "database/CatalogLayout.h"
#include "database/ContentDatabase.h"
#include "database/CrossReferenceLayout.h"
#include "models/CrossReferencePage.h"
#include "models/PageRoles.h"
#include "text/LinkAddress.h"
#include "text/TextHeight.h"
#include "text/Utf8.h"

namespace vg {

namespace {

// Decodes a label or cell with its links taken out. A damaged text can decode shorter than its
// links were counted: they are cut to it, so every link lies inside its text.
std::u16string DecodeLinked(std::string_view raw, std::vector<LinkSpan>& links) {
    LinkedText linked = TakeLinksApart(raw);
    std::u16string text = Utf8Decode(linked.text);
    const int length = static_cast<int>(text.size());
    for (LinkSpan& link : linked.links) {
        // `last` is inclusive, hence the different limits. In a text of 5 units a link at 3 to 8
        // becomes 3 to 4, and one at 7 to 9 becomes 5 to 4, which covers nothing.
        link.first = std::min(link.first, length);
        link.last = std::min(link.last, length - 1);
    }
    links = std::move(linked.links);
    return text;
}

// The level tables follow one another, so level 2 of a hierarchy starting at table 40 is table 42.
std::vector<LevelTable> OpenLevels(ContentDatabase& database, int firstTable, int count) {
    std::vector<LevelTable> levels;
    for (int level = 0; level < count; ++level)
        levels.emplace_back(database, firstTable + level, level);
    return levels;
}

}  // namespace

CrossReferenceTable::CrossReferenceTable(ContentDatabase& database,
                                         const FontMetricsSource& normalFont)
    : database_(database), normalFont_(normalFont) {}

CrossReferenceTable::Load CrossReferenceTable::LoadTable(const CrossReferenceRequest& request) {
    keyTable_ = request.keyTable;
    const int first = PageRoles::FirstTable(database_, request.table);
    const int groupKey = request.groupKey;
    // A mode the tree never asks for shows the whole grid.
    const int mode =
        request.tableMode <= kGridModeGroup ? int{request.tableMode} : int{kGridModeAll};
    // A transposed request is stored as a group request, so only group requests are kept, and
    // only over a grid that is not transposed: a group request after a transposed one with the
    // same key asks for the other grid.
    if (first == firstTable_ && groupKey == groupKey_ && mode == tableMode_ && groupKey != 0 &&
        mode != kGridModeAll && !transposed_)
        return Load::Kept;

    firstTable_ = first;
    groupKey_ = groupKey;
    tableMode_ = mode;
    transposed_ = mode == kGridModeTransposed;
    if (transposed_) tableMode_ = kGridModeGroup;
    title_ = database_.PageTitle(first);
    gridTitle_ = title_;
    Release();
    // A page the catalog does not place shows an empty grid under its title, never the grid
    // before it; nothing of it is kept for the next request.
    const TableReader catalog(database_, database_.CatalogTable());
    if (first < 0 || catalog.FindRow(CellKey(first + 1), kCatalogTableField) < 0) {
        firstTable_ = -1;
        return Load::Loaded;
    }
    const std::optional<CrossReferencePage> page = CrossReferencePage::Read(database_, first);
    if (!page) return Load::Loaded;
    rowLevels_ = OpenLevels(database_, page->firstTable, page->firstLevels);
    columnLevels_ = OpenLevels(database_, page->SecondTable(), page->secondLevels);
    if (transposed_) std::swap(rowLevels_, columnLevels_);
    cellsTable_.emplace(database_, page->cellsTable);

    if (tableMode_ == kGridModeGroup) {
        const std::string group = ColumnGroupLabel();
        if (!group.empty()) gridTitle_ = GroupTitle(title_, group);
    }
    const int columnCount = ReadColumnRange();
    band_ = false;
    previousParent_ = 0;
    rows_ = ReadHeaders(rowLevels_.back(), 0, rowLevels_.back().RowCount());
    columns_ = ReadHeaders(columnLevels_.back(), columnOffset_, columnCount);
    cells_.assign(rows_.size(), std::vector<CellEntry>(columns_.size()));
    const int firstColumns = std::min(ColumnCount(), kFirstLoadedColumns);
    for (int row = 0; row < RowCount(); ++row)
        for (int column = 0; column < firstColumns; ++column) LoadCell(row, column);
    return Load::Loaded;
}

std::string CrossReferenceTable::ColumnGroupLabel() const {
    if (columnLevels_.size() < 2) return {};
    // Groups without a label are not listed; the tree lists their nearest named ancestor.
    int level = static_cast<int>(columnLevels_.size()) - 2;
    int row = groupKey_ - 1;
    while (row >= 0 && row < columnLevels_[level].RowCount()) {
        std::string label = columnLevels_[level].Label(row);
        if (!label.empty() || level == 0) return label;
        row = columnLevels_[level].Key(row, level - 1) - 1;
        --level;
    }
    return {};
}

int CrossReferenceTable::ReadColumnRange() {
    const LevelTable& leaf = columnLevels_.back();
    columnOffset_ = 0;
    if (tableMode_ == kGridModeAll) return leaf.RowCount();
    const int groupLevel = leaf.Level() - 1;
    // Takes the group's rows as one run that ends where the next key starts: if group 3 starts at
    // row 12 and group 4 at row 17, the offset is 12 and the count 5.
    const int offset = leaf.FirstRowUnder(groupLevel, groupKey_);
    // A group the leaf table lacks has no columns.
    if (offset < 0) return 0;
    columnOffset_ = offset;
    int end = leaf.FirstRowUnder(groupLevel, groupKey_ + 1);
    // The last group has no next key to end it, so it runs to the end of the table.
    if (end < 1) end = leaf.RowCount();
    return std::max(end - offset, 0);
}

std::vector<HeaderEntry> CrossReferenceTable::ReadHeaders(const LevelTable& leaf, int offset,
                                                          int count) {
    std::vector<HeaderEntry> headers(count);
    for (int i = 0; i < count; ++i) {
        HeaderEntry& header = headers[i];
        const int parent = leaf.Key(offset + i, leaf.Level() - 1);
        // The band flips when the parent group changes: after the reset in LoadTable, parents 1,
        // 1, 2 give blue, blue, yellow.
        if (parent != previousParent_) {
            previousParent_ = parent;
            band_ = !band_;
        }
        header.band = band_;
        header.label = DecodeLinked(leaf.Label(offset + i), header.links);
        header.labelWidth = normalFont_.TextWidth(header.label);
    }
    return headers;
}

void CrossReferenceTable::LoadCell(int row, int column) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
    CellEntry& cell = cells_[row][column];
    if (cell.IsLoaded()) return;
    int cellsRow = row + rowOffset_;
    int cellsColumn = column + columnOffset_;
    // The cells table keeps the first hierarchy in its rows and the second in its columns,
    // whichever way the grid is shown. Transposed with a column offset of 12, grid row 3 and
    // column 2 read table row 14 and cell column 3.
    if (transposed_) std::swap(cellsRow, cellsColumn);
    std::string raw;
    cellsTable_->ReadCell(raw, cellsColumn + kGridFirstCellColumn, cellsRow);
    // Even an empty text marks the cell as loaded, so a blank cell is not read again at each draw.
    cell.text = DecodeLinked(raw, cell.links);
    const int width = normalFont_.TextWidth(*cell.text);
    cell.textWidth = width <= kMinCellWidth ? kMinCellWidth : width;
}

// Headers and cells are cleared together so that their sizes agree. The title and the request's
// values stay, which lets an empty grid keep its title.
void CrossReferenceTable::Release() {
    rowLevels_.clear();
    columnLevels_.clear();
    cellsTable_.reset();
    rowOffset_ = 0;
    columnOffset_ = 0;
    rows_.clear();
    columns_.clear();
    cells_.clear();
}

std::string CrossReferenceTable::KeyText() const {
    std::string text;
    if (keyTable_ >= 0)
        TableReader(database_, keyTable_).ReadCell(text, kGridKeyColumn, kGridKeyRow);
    return text;
}

std::string CrossReferenceTable::FootnoteText(std::string_view target) const {
    // The target is cut to a fixed length before parsing, and one that does not parse gives an
    // empty text.
    const std::optional<ParsedLink> link = ParseLinkAddress(target.substr(0, kGridLinkLength));
    std::string text;
    if (!link || link->tableField < 1) return text;
    // The link's table field counts from 1, which is why values below 1 were turned away above.
    const TableReader footnotes(database_, link->tableField - 1);
    const int row = footnotes.FindRow(CellKey(link->record), kFootnoteRecord);
    if (row >= 0) footnotes.ReadCell(text, kFootnoteText, row);
    return text;
}

std::u16string CrossReferenceTable::PathText(int row, int column) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return {};
    // The cell may lie beyond the columns read at load; without this the dereference of its text
    // below could hit an empty optional.
    LoadCell(row, column);
    return PathSide(rowLevels_, row + rowOffset_, rows_[row]) + u" / " +
           PathSide(columnLevels_, column + columnOffset_, columns_[column]) + u"\n" +
           *cells_[row][column].text;
}

std::u16string CrossReferenceTable::PathSide(const std::vector<LevelTable>& levels, int leafRow,
                                             const HeaderEntry& header) const {
    const LevelTable& leaf = levels.back();
    std::u16string side;
    for (int level = 0; level < leaf.Level(); ++level) {
        // A key is the 1-based row of its group in that level's table, so key 4 names row 3.
        // Groups "A" and "" above a header "C" give "A, C".
        const std::u16string label = Utf8Decode(levels[level].Label(leaf.Key(leafRow, level) - 1));
        // The top group is always named; an unnamed group below it is left out.
        if (level == 0)
            side = label;
        else if (!label.empty())
            side += u", " + label;
    }
    return side + u", " + header.label;
}

std::vector<HeaderEntry>& CrossReferenceTable::Headers(GridHeader::Axis axis) {
    return axis == GridHeader::Axis::Row ? rows_ : columns_;
}

void CrossReferenceTable::Toggle(const GridHeader& header) {
    std::vector<HeaderEntry>& headers = Headers(header.axis);
    // An index outside the current grid is ignored.
    if (header.index < 0 || header.index >= static_cast<int>(headers.size())) return;
    headers[header.index].highlighted = !headers[header.index].highlighted;
}

std::vector<GridHeader> CrossReferenceTable::SelectAllToggles() const {
    const auto allOn = [](const std::vector<HeaderEntry>& headers) {
        // Hidden headers count as on, so they cannot stop a reduced grid from being cleared.
        return std::ranges::all_of(
            headers, [](const HeaderEntry& h) { return !h.visible || h.highlighted; });
    };
    // Both axes must be fully on to clear. With all rows on and one column off, the list holds
    // just that column. Nothing changes here; passing each entry to Toggle carries it out.
    const bool clearing = allOn(rows_) && allOn(columns_);
    std::vector<GridHeader> toggles;
    const auto add = [&](const std::vector<HeaderEntry>& headers, GridHeader::Axis axis) {
        for (int i = 0; i < static_cast<int>(headers.size()); ++i)
            if (headers[i].visible && (clearing || !headers[i].highlighted))
                toggles.push_back({axis, i});
    };
    add(rows_, GridHeader::Axis::Row);
    add(columns_, GridHeader::Axis::Column);
    return toggles;
}

bool CrossReferenceTable::Compare() {
    const auto anyOn = [](const std::vector<HeaderEntry>& headers) {
        return std::ranges::any_of(headers, &HeaderEntry::highlighted);
    };
    const bool rows = anyOn(rows_);
    const bool columns = anyOn(columns_);
    if (!rows && !columns) return false;
    const auto keep = [](std::vector<HeaderEntry>& headers, bool reduce) {
        for (HeaderEntry& header : headers) {
            if (reduce && !header.highlighted) header.visible = false;
            header.highlighted = false;
        }
    };
    keep(rows_, rows);
    keep(columns_, columns);
    return true;
}

// Cells already read stay loaded, so showing the full grid again needs no database access here.
void CrossReferenceTable::Restore() {
    for (std::vector<HeaderEntry>* headers : {&rows_, &columns_})
        for (HeaderEntry& header : *headers) {
            header.visible = true;
            header.highlighted = false;
        }
}

}  // namespace vg
