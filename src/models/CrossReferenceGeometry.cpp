#include "models/CrossReferenceGeometry.h"

#include <algorithm>

#include "models/CrossReferenceTable.h"

namespace vg {

namespace {

using grid::kColumnGap;
using grid::kLineHeight;
using grid::kMaxColumnWidth;
using grid::kStripTop;

bool Contains(const PixelRect& rect, int x, int y) {
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

// The first link whose hot rectangle holds the point, edges included; -1 when none.
int LinkAt(const std::vector<LinkSpan>& links, int x, int y) {
    for (std::size_t i = 0; i < links.size(); ++i)
        if (Contains(links[i].hot, x, y)) return static_cast<int>(i);
    return -1;
}

}  // namespace

void CrossReferenceGeometry::Reset() {
    columnWidths_.assign(table_.ColumnCount(), MaxColumnWidth());
    hs_ = vs_ = 0;
    Recount();
}

void CrossReferenceGeometry::Recount() {
    int visibleRows = 0;
    for (int r = 0; r < table_.RowCount(); ++r) visibleRows += table_.RowHeader(r).visible;
    contentHeight_ = kLineHeight + kLineHeight * visibleRows;
    headerWidth_ = FittedHeaderWidth();
    contentWidth_ = headerWidth_;
    for (int c = 0; c < table_.ColumnCount(); ++c) {
        const HeaderEntry& header = table_.ColumnHeader(c);
        if (!header.visible) continue;
        columnWidths_[c] =
            header.measured ? std::min(ColumnMeasure(c), MaxColumnWidth()) : MaxColumnWidth();
        contentWidth_ += columnWidths_[c] + kColumnGap;
    }
}

bool CrossReferenceGeometry::MeasureShown() {
    bool changed = false;
    // A column that changes its width moves the ones right of it, and may pull the end of the
    // content left of the position: look again until nothing changes.
    for (bool again = true; again;) {
        again = false;
        ScrollTo(hs_, vs_);
        const GridRange rows = ShownRows();
        const GridRange columns = ShownColumns();
        for (int c = columns.first; c <= columns.last; ++c) {
            HeaderEntry& header = table_.ColumnHeader(c);
            if (!header.visible) continue;
            for (int r = rows.first; r <= rows.last; ++r) table_.LoadCell(r, c);
            const int wanted = std::min(ColumnMeasure(c), MaxColumnWidth());
            // A column widens as longer cells come into view, and never narrows.
            const int width = header.measured ? std::max(columnWidths_[c], wanted) : wanted;
            header.measured = true;
            if (width == columnWidths_[c]) continue;
            contentWidth_ += width - columnWidths_[c];
            columnWidths_[c] = width;
            changed = again = true;
            break;
        }
    }
    return changed;
}

void CrossReferenceGeometry::SetView(int width, int lines) {
    viewWidth_ = width;
    lines_ = lines;
    // The row headers' column and the columns' widths follow the width.
    Recount();
}

int CrossReferenceGeometry::MaxColumnWidth() const {
    return GridColumnWidthLimit(viewWidth_);
}

int CrossReferenceGeometry::FittedHeaderWidth() const {
    int widest = 0;
    for (int r = 0; r < table_.RowCount(); ++r)
        widest = std::max(widest, table_.RowHeader(r).labelWidth);
    return GridHeaderWidth(viewWidth_, widest);
}

void CrossReferenceGeometry::ScrollTo(int hs, int vs) {
    hs_ = std::clamp(hs, 0, MaxHorizontal());
    vs_ = std::clamp(vs, 0, MaxVertical());
}

int CrossReferenceGeometry::MaxHorizontal() const {
    return std::max(contentWidth_ - viewWidth_ + grid::kScrollBarSize, 0);
}

int CrossReferenceGeometry::MaxVertical() const {
    return std::max(contentHeight_ - kLineHeight * lines_, 0);
}

int CrossReferenceGeometry::CellAreaWidth() const {
    // The view less the row headers and the vertical bar.
    return viewWidth_ - headerWidth_ - grid::kScrollBarSize;
}

int CrossReferenceGeometry::ColumnX(int column) const {
    int x = 0;
    for (int c = 0; c < column; ++c)
        if (table_.ColumnHeader(c).visible) x += columnWidths_[c] + kColumnGap;
    return x;
}

int CrossReferenceGeometry::RowY(int row) const {
    int y = 0;
    for (int r = 0; r < row; ++r)
        if (table_.RowHeader(r).visible) y += kLineHeight;
    return y;
}

int CrossReferenceGeometry::ColumnMeasure(int column) const {
    int widest = table_.ColumnHeader(column).labelWidth;
    for (int r = 0; r < table_.RowCount(); ++r)
        widest = std::max(widest, table_.Cell(r, column).textWidth);
    return widest == 0 ? kMaxColumnWidth : widest;
}

GridRange CrossReferenceGeometry::ShownRows() const {
    const int bottom = vs_ + kLineHeight * (lines_ - 1);
    GridRange shown;
    bool started = false;
    for (int r = 0, y = 0; r < table_.RowCount() && y < bottom; ++r) {
        if (!table_.RowHeader(r).visible) continue;
        if (y + kLineHeight > vs_) {
            if (!started) shown.first = r;
            started = true;
            shown.last = r;
        }
        y += kLineHeight;
    }
    return shown;
}

GridRange CrossReferenceGeometry::ShownColumns() const {
    const int right = hs_ + CellAreaWidth();
    GridRange shown;
    bool started = false;
    for (int c = 0, x = 0; c < table_.ColumnCount() && x < right; ++c) {
        if (!table_.ColumnHeader(c).visible) continue;
        x += columnWidths_[c] + kColumnGap;
        if (x > hs_) {
            if (!started) shown.first = c;
            started = true;
            shown.last = c;
        }
    }
    return shown;
}

GridHit CrossReferenceGeometry::HitTest(int x, int y) {
    const int tx = x + hs_;
    const int ty = y - kStripTop + vs_;
    GridHit hit;
    if (tx > std::min(contentWidth_, hs_ + CellAreaWidth() + headerWidth_) ||
        ty > std::min(contentHeight_, vs_ + kLineHeight * lines_) || x < 0 || y - kStripTop < 0)
        return hit;

    int row = -1;
    int position = 0;
    if (y - kStripTop > kLineHeight) {
        position = ty / kLineHeight - 1;
        row = -2;
        for (int r = 0, v = 0; r < table_.RowCount(); ++r) {
            if (!table_.RowHeader(r).visible) continue;
            if (v++ == position) {
                row = r;
                break;
            }
        }
        if (row == -2) return hit;
    }
    int column = -1;
    int columnEnd = 0;
    // The first column's box starts right of the row headers' box.
    const int firstColumnLeft = headerWidth_ + 1;
    if (x > headerWidth_) {
        column = -2;
        int s = firstColumnLeft;
        for (int c = 0; c < table_.ColumnCount(); ++c) {
            if (!table_.ColumnHeader(c).visible) continue;
            const int end = s + columnWidths_[c] + kColumnGap;
            if (s <= tx && tx <= end) {
                column = c;
                columnEnd = end;
                break;
            }
            s = end;
        }
        if (column == -2) return hit;
    }
    hit.row = row;
    hit.column = column;
    hit.visiblePosition = position;

    const bool onMarkerLine =
        ty >= kLineHeight * position + 31 && ty <= kLineHeight * position + 36;
    if (row >= 0 && column < 0) {
        HeaderEntry& header = table_.RowHeader(row);
        hit.marker = header.truncated && x > RowTextWidth() && x <= headerWidth_ && onMarkerLine;
        header.hitLink = LinkAt(header.links, x, ty);
        hit.link = header.hitLink >= 0;
    } else if (row >= 0) {
        CellEntry& cell = table_.Cell(row, column);
        hit.marker = cell.truncated && tx >= columnEnd - 5 && tx <= columnEnd && onMarkerLine;
        cell.hitLink = LinkAt(cell.links, tx, ty);
        hit.link = cell.hitLink >= 0;
    } else if (column >= 0) {
        HeaderEntry& header = table_.ColumnHeader(column);
        const int m = firstColumnLeft + ColumnX(column) + columnWidths_[column];
        hit.marker = header.truncated && tx >= m + 1 && tx <= m + 6 && y - kStripTop >= 13 &&
                     y - kStripTop <= kLineHeight;
        header.hitLink = LinkAt(header.links, tx, y - kStripTop);
        hit.link = header.hitLink >= 0;
    }
    return hit;
}

}  // namespace vg
