#pragma once

#include <vector>

#include "models/CrossReferenceGrid.h"

namespace vg {

class CrossReferenceTable;

// Grid indices first to last; empty when last is below first.
struct GridRange {
    int first = 0;
    int last = -1;
};

// What a tap at a view point falls on: a grid row and column (-1: the header line or column;
// -2, -2: nothing), and whether it hit a clipped text's mark or a link.
struct GridHit {
    int row = -2;
    int column = -2;
    bool marker = false;
    bool link = false;
    int visiblePosition = 0;  // the row's line among the visible rows
};

// Where the grid's rows and columns lie in the view, in the view's pixels: the columns' widths,
// the content's size, the scroll positions and the table lines. Strip coordinates are the view's
// x and the view's y - 15; table coordinates add the scroll positions to them.
//
// A column counts as wide as a column may be (62 pixels on the handheld, more in a wider view)
// until it first comes into view; then its cells give its width, which only grows as longer
// cells come into view. The content width follows, so a position can find itself past the
// content's end: measuring pulls it back.
class CrossReferenceGeometry {
  public:
    explicit CrossReferenceGeometry(CrossReferenceTable& table) : table_(table) {}

    // After a load: nothing measured, every column 62 pixels.
    void Reset();
    // Before a drawing from scratch (a load, Compare, Restore): measured columns take their
    // widths from their cells, the others count 62 again; the content size follows.
    void Recount();
    // Loads and measures the columns the view shows at the current positions, and keeps the
    // positions within the content. True when a column changed its width, which moves every
    // column right of it.
    bool MeasureShown();

    // The view's client width and its table lines (the header line included). Before a drawing
    // from scratch: the row headers' column and the columns' widths follow the width.
    void SetView(int width, int lines);
    // Moves to the positions, kept between 0 and their ends.
    void ScrollTo(int hs, int vs);

    int Hs() const { return hs_; }
    int Vs() const { return vs_; }
    int Lines() const { return lines_; }
    int ViewWidth() const { return viewWidth_; }
    // The row headers' column, its right edge included, and the width of their texts.
    int HeaderWidth() const { return headerWidth_; }
    int RowTextWidth() const { return headerWidth_ - grid::kHeaderPadding; }
    int MaxHorizontal() const;
    int MaxVertical() const;
    int ContentWidth() const { return contentWidth_; }
    int ContentHeight() const { return contentHeight_; }
    int ColumnWidth(int column) const { return columnWidths_[column]; }
    // Strip x of a column's text less 71: the widths and gaps of the visible columns before it.
    int ColumnX(int column) const;
    // Strip y of a row's text less 19: 18 pixels per visible row before it.
    int RowY(int row) const;
    int VisiblePosition(int row) const { return RowY(row) / grid::kLineHeight; }
    // The visible rows and columns the view shows, in part or whole.
    GridRange ShownRows() const;
    GridRange ShownColumns() const;

    // The hit test of a tap at a view point; a hit on a link becomes its entry's hit link.
    GridHit HitTest(int x, int y);

  private:
    int ColumnMeasure(int column) const;
    // The widest a column may be in the view.
    int MaxColumnWidth() const;
    // The row headers' column for the view's width and the rows' labels.
    int FittedHeaderWidth() const;
    // The width of the cells' part of the view, right of the row headers.
    int CellAreaWidth() const;

    CrossReferenceTable& table_;
    std::vector<int> columnWidths_;
    int hs_ = 0;
    int vs_ = 0;
    int lines_ = grid::kInitialLines;
    int viewWidth_ = 0;
    int headerWidth_ = grid::kHeaderWidth;
    // Nothing loaded: an empty grid.
    int contentWidth_ = grid::kHeaderWidth;
    int contentHeight_ = grid::kLineHeight;
};

}  // namespace vg
