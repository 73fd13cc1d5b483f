#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/CrossReferenceRequest.h"
#include "models/GridLinks.h"
#include "models/LevelTable.h"

namespace vg {

class ContentDatabase;
class FontMetricsSource;

// A row or column header of the grid. The drawing code writes `truncated` and the links' hot
// rectangles; the tap handling writes `hitLink`.
struct HeaderEntry {
    std::u16string label;
    bool truncated = false;
    bool highlighted = false;
    int labelWidth = 0;     // the label's width in the grid's font, measured at load
    bool visible = true;    // false once Compare has left it out
    bool measured = false;  // columns: true once the width has been taken from the cells
    bool band = false;      // true: blue band, false: yellow band
    int hitLink = -1;
    std::vector<LinkSpan> links;
};

// A cell of the grid; its text is read when it is first needed.
struct CellEntry {
    std::optional<std::u16string> text;  // none until loaded
    int textWidth = -1;                  // pixels, at least kMinCellWidth once loaded
    bool truncated = false;
    int hitLink = -1;
    std::vector<LinkSpan> links;

    bool IsLoaded() const { return text.has_value(); }
};

// A header of the grid, as the highlight operations name it.
struct GridHeader {
    enum class Axis { Row, Column };
    Axis axis = Axis::Row;
    int index = 0;
    bool operator==(const GridHeader&) const = default;
};

// The data of a cross-reference grid: which leaf rows of the two header hierarchies are its rows
// and columns, their headers and the cells between them, read from a cross-reference page (page
// kind 1004: the first hierarchy's level tables, the second's, then the cells table). Texts are
// read as UTF-8 and kept decoded; widths are measured with the grid's font through
// FontMetricsSource. Scroll positions, column widths and drawing belong to the view.
class CrossReferenceTable {
  public:
    static constexpr int kFirstLoadedColumns = 6;  // columns whose cells every load reads
    static constexpr int kMinCellWidth = 15;

    // What LoadTable did to the grid.
    enum class Load {
        Kept,    // the same group grid again: rows, columns, highlights and hiding kept
        Loaded,  // read anew (empty when the page is not laid out as a grid)
    };

    CrossReferenceTable(ContentDatabase& database, const FontMetricsSource& normalFont);

    Load LoadTable(const CrossReferenceRequest& request);
    // Reads a cell unless it is loaded; the drawing code calls it before it measures or draws.
    void LoadCell(int row, int column);

    // UTF-8 HTML texts for the Key button and for a tap on a link; empty when there is none.
    // After a tap on a link the view clears the hit link of the entry that held it.
    std::string KeyText() const;
    std::string FootnoteText(std::string_view target) const;
    // The pop-up text of a cell: its row and column named by their groups, then the cell text.
    std::u16string PathText(int row, int column);

    // Highlighting, and reducing the grid to the highlighted rows and columns.
    void Toggle(const GridHeader& header);
    // The toggles of a tap on the corner, in order: every visible header off when all are on,
    // else every visible header that is off.
    std::vector<GridHeader> SelectAllToggles() const;
    // Hides every row and column that is not highlighted and clears the highlights. With rows
    // highlighted and no column, those rows keep every column; with columns and no row, every
    // row. False (and nothing changed) when nothing is highlighted.
    bool Compare();
    // Every row and column visible and plain again.
    void Restore();

    const std::string& Title() const { return title_; }
    // The title over the grid: the page title for the whole grid, the group as its history
    // entry names it for a group's grid.
    const std::string& GridTitle() const { return gridTitle_; }
    int FirstTable() const { return firstTable_; }
    int GroupKey() const { return groupKey_; }
    int TableMode() const { return tableMode_; }
    bool Transposed() const { return transposed_; }
    int KeyTable() const { return keyTable_; }
    int RowOffset() const { return rowOffset_; }
    // The level tables the rows and the columns come from, the leaf last; the cells table.
    // Empty, and -1, when the page is not laid out as a grid.
    const std::vector<LevelTable>& RowLevels() const { return rowLevels_; }
    const std::vector<LevelTable>& ColumnLevels() const { return columnLevels_; }
    int CellsTable() const { return cellsTable_ ? cellsTable_->TableNumber() : -1; }
    int ColumnOffset() const { return columnOffset_; }

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    HeaderEntry& RowHeader(int row) { return rows_[row]; }
    const HeaderEntry& RowHeader(int row) const { return rows_[row]; }
    HeaderEntry& ColumnHeader(int column) { return columns_[column]; }
    const HeaderEntry& ColumnHeader(int column) const { return columns_[column]; }
    CellEntry& Cell(int row, int column) { return cells_[row][column]; }
    const CellEntry& Cell(int row, int column) const { return cells_[row][column]; }

  private:
    void Release();
    // Places the grid columns in the column leaf table; returns their count.
    int ReadColumnRange();
    std::vector<HeaderEntry> ReadHeaders(const LevelTable& leaf, int offset, int count);
    std::u16string PathSide(const std::vector<LevelTable>& levels, int leafRow,
                            const HeaderEntry& header) const;
    std::vector<HeaderEntry>& Headers(GridHeader::Axis axis);
    // The label of the column group, or of its nearest ancestor with a label, as the selection
    // tree lists it; empty when the columns have no groups.
    std::string ColumnGroupLabel() const;

    ContentDatabase& database_;
    const FontMetricsSource& normalFont_;
    std::string title_;
    std::string gridTitle_;
    int firstTable_ = -1;  // none loaded yet
    int groupKey_ = 0;
    int tableMode_ = kGridModeAll;
    bool transposed_ = false;
    int keyTable_ = -1;
    // The level tables of the hierarchy that gives the rows, its leaf last; the same for the
    // columns. Empty when nothing is loaded.
    std::vector<LevelTable> rowLevels_;
    std::vector<LevelTable> columnLevels_;
    std::optional<TableReader> cellsTable_;
    int rowOffset_ = 0;
    int columnOffset_ = 0;
    std::vector<HeaderEntry> rows_;
    std::vector<HeaderEntry> columns_;
    std::vector<std::vector<CellEntry>> cells_;
    // Carried from the row headers into the column headers, so the bands alternate across both.
    bool band_ = false;
    int previousParent_ = 0;
};

}  // namespace vg
