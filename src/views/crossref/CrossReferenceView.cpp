#include "views/crossref/CrossReferenceView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "platform/WaitCursor.h"
#include "text/Utf8.h"
#include "views/common/PopupView.h"
#include "views/common/TitleStrip.h"
#include "views/crossref/TextDialog.h"

namespace vg {

namespace {

using grid::kColumnGap;
using grid::kHeaderWidth;
using grid::kLineHeight;
using grid::kMaxColumnWidth;
using grid::kStripTop;

// Text rectangles in the strips: row headers from x 3 to 65, the first column's text at x 71,
// the first grid row's text at y 19, 16 pixels tall in an 18-pixel line.
constexpr int kRowTextLeft = 3;
constexpr int kFirstTextLeft = 71;
constexpr int kFirstTextTop = 19;
constexpr int kTextHeight = 16;
constexpr int kColumnStripHeight = 19;
// The strip area the view shows starts right of the row headers' box.
constexpr int kStripViewLeft = kHeaderWidth + 1;
// The corner box over the row headers, beside the column headers.
constexpr int kCornerBottom = 33;
// The buttons' strip under the grid.
constexpr int kButtonTop = 22;
constexpr int kKeyLeft = 28;
constexpr int kRestoreLeft = 55;
constexpr int kCompareLeft = 136;
constexpr int kBarWidth = grid::kScrollBarSize;
// The view's right edge keeps the vertical bar's width and a pixel more clear of the strips.
constexpr int kRightMargin = 80 - kHeaderWidth;
constexpr int kCellAreaMargin = 81;

ScrollCode CodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCode::LineBack;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCode::LineForward;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCode::PageBack;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCode::PageForward;
        case QAbstractSlider::SliderMove:
            return ScrollCode::Thumb;
        default:
            return ScrollCode::Other;
    }
}

QPushButton* MakeButton(QWidget* parent, const QString& text, int id, int width,
                        const QFont& font) {
    auto* button = new QPushButton(text, parent);
    SetControlId(button, id);
    button->setFont(font);
    button->resize(width, 19);
    // A click leaves the keys with the grid.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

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

CrossReferenceView::CrossReferenceView(ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("t_crossreference"), Qt::white),
      normalMetrics_(context.fonts.normalFont),
      table_(context.database, normalMetrics_),
      titleBar_(new TitleStrip(this)),
      title_(*titleBar_),
      strips_(context.fonts) {
    SetControlId(titleBar_, kTitleBarId);
    titleBar_->setFont(context.fonts.titleFont);
    strips_.Create(lines_);

    horizontalBar_ = new QScrollBar(Qt::Horizontal, this);
    SetControlId(horizontalBar_, kHorizontalBarId);
    verticalBar_ = new QScrollBar(Qt::Vertical, this);
    SetControlId(verticalBar_, kVerticalBarId);
    horizontalBar_->setFocusPolicy(Qt::NoFocus);
    verticalBar_->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    connect(horizontalBar_, &QScrollBar::actionTriggered, this, [this](int action) {
        ScrollHorizontally(CodeOf(action), horizontalBar_->sliderPosition());
    });
    connect(verticalBar_, &QScrollBar::actionTriggered, this, [this](int action) {
        ScrollVertically(CodeOf(action), verticalBar_->sliderPosition());
    });

    const QFont& small = context.fonts.smallFont;
    key_ = MakeButton(this, QStringLiteral("Key"), kKeyId, 25, small);
    compare_ = MakeButton(this, QStringLiteral("Compare"), kCompareId, 79, small);
    restore_ = MakeButton(this, QStringLiteral("Restore"), kRestoreId, 79, small);
    connect(key_, &QPushButton::clicked, this, &CrossReferenceView::ShowKey);
    connect(compare_, &QPushButton::clicked, this, &CrossReferenceView::Compare);
    connect(restore_, &QPushButton::clicked, this, &CrossReferenceView::Restore);

    tip_ = new PopupView(this, context.fonts.normalFont);
    cellAreaWidth_ = context.viewRect.width() - kCellAreaMargin;
    // Nothing loaded: an empty grid.
    contentWidth_ = kHeaderWidth;
    contentHeight_ = kLineHeight;
}

CrossReferenceView::~CrossReferenceView() = default;

void CrossReferenceView::LoadTable(const CrossReferenceRequest& request) {
    tip_->Show(0);
    const CrossReferenceTable::Load load = table_.LoadTable(request);
    title_.SetTitle(table_.Title(), width() > 0 ? width() : context_.viewRect.width());
    if (load == CrossReferenceTable::Load::Loaded)
        columnWidths_.assign(table_.ColumnCount(), kMaxColumnWidth);
    lines_ = grid::kInitialLines;
    fullRedraw_ = true;
    hs_ = vs_ = 0;
    Redraw();
    ResetScrolling();
}

// ---- Geometry ----

int CrossReferenceView::ColumnX(int column) const {
    int x = 0;
    for (int c = 0; c < column; ++c)
        if (table_.ColumnHeader(c).visible) x += columnWidths_[c] + kColumnGap;
    return x;
}

int CrossReferenceView::RowY(int row) const {
    int y = 0;
    for (int r = 0; r < row; ++r)
        if (table_.RowHeader(r).visible) y += kLineHeight;
    return y;
}

int CrossReferenceView::ColumnMeasure(int column) const {
    int widest = table_.ColumnHeader(column).labelWidth;
    for (int r = 0; r < table_.RowCount(); ++r)
        widest = std::max(widest, table_.Cell(r, column).textWidth);
    return widest == 0 ? kMaxColumnWidth : widest;
}

int CrossReferenceView::MaxHorizontal() const {
    return std::max(contentWidth_ - width() + kBarWidth, 0);
}

int CrossReferenceView::MaxVertical() const {
    return std::max(contentHeight_ - kLineHeight * lines_, 0);
}

int CrossReferenceView::StripViewWidth() const {
    return width() - kRightMargin - kHeaderWidth;
}

void CrossReferenceView::UpdateGrid() {
    const QRect grid(0, kStripTop, kStripViewLeft + StripViewWidth(),
                     kCornerBottom + 1 - kStripTop + kLineHeight * (lines_ - 1));
    // The bars lie over the strips' edges; they repaint themselves when they change.
    update(QRegion(grid).subtracted(childrenRegion()));
}

int CrossReferenceView::CellAreaRight() const {
    return kStripViewLeft + cellAreaWidth_ + 1;
}

QRect CrossReferenceView::RowHeaderText(int row) const {
    return QRect(kRowTextLeft, kFirstTextTop + RowY(row) - vs_, kMaxColumnWidth, kTextHeight);
}

QRect CrossReferenceView::ColumnHeaderText(int column) const {
    return QRect(kFirstTextLeft + ColumnX(column) - hs_, 1, columnWidths_[column], kTextHeight);
}

QRect CrossReferenceView::CellText(int row, int column) const {
    return QRect(kFirstTextLeft + ColumnX(column) - hs_, kFirstTextTop + RowY(row) - vs_,
                 columnWidths_[column], kTextHeight);
}

// ---- Drawing ----

void CrossReferenceView::Redraw() {
    if (fullRedraw_) {
        // Columns never seen count as 62 pixels until they come into view.
        for (int c = 0; c < table_.ColumnCount(); ++c) {
            if (!table_.ColumnHeader(c).visible) continue;
            columnWidths_[c] = table_.ColumnHeader(c).measured
                                   ? std::min(ColumnMeasure(c), kMaxColumnWidth)
                                   : kMaxColumnWidth;
        }
        DrawEverything();
        fullRedraw_ = false;
        Show(1);
        return;
    }
    const int dx = hs_ - drawnHs_;
    const int dy = vs_ - drawnVs_;
    UpdateVisibleRows();
    if (MeasureVisibleColumns()) {
        // A column changed its width, and every column right of it moved.
        DrawEverything();
        PlaceScrollBars();
        return;
    }
    const int cellStripHeight =
        strips_.Surface(GridStrips::kCells).deviceIndependentSize().height();
    if (dx != 0) {
        strips_.Shift(GridStrips::kColumns, dx, 0);
        strips_.Shift(GridStrips::kCells, dx, 0);
        // The band the shift exposed, with the box edges beside it.
        const int left = dx > 0 ? CellAreaRight() - dx - kColumnGap : 0;
        const int right = dx > 0 ? grid::kStripWidth : kStripViewLeft - dx + kColumnGap;
        DrawColumns(left, right);
        DrawCells(QRect(left, 0, right - left, cellStripHeight));
    }
    if (dy != 0) {
        const int rowStripHeight = kLineHeight * lines_ + kLineHeight;
        strips_.Shift(GridStrips::kRows, 0, dy);
        strips_.Shift(GridStrips::kCells, 0, dy);
        const int viewBottom = kFirstTextTop + kLineHeight * (lines_ - 1);
        const int top = dy > 0 ? viewBottom - dy - 2 : 0;
        const int bottom =
            dy > 0 ? std::max(rowStripHeight, cellStripHeight) : kFirstTextTop - dy + 2;
        DrawRows(top, bottom);
        DrawCells(QRect(0, top, grid::kStripWidth, bottom - top));
    }
    drawnHs_ = hs_;
    drawnVs_ = vs_;
}

void CrossReferenceView::DrawEverything() {
    UpdateVisibleRows();
    MeasureVisibleColumns();
    int visibleRows = 0;
    for (int r = 0; r < table_.RowCount(); ++r) visibleRows += table_.RowHeader(r).visible;
    contentHeight_ = kLineHeight + kLineHeight * visibleRows;
    contentWidth_ = kHeaderWidth;
    for (int c = 0; c < table_.ColumnCount(); ++c) {
        if (!table_.ColumnHeader(c).visible) continue;
        if (!table_.ColumnHeader(c).measured) columnWidths_[c] = kMaxColumnWidth;
        contentWidth_ += columnWidths_[c] + kColumnGap;
    }
    // Only what the view shows is drawn; a scroll draws what it brings into view.
    const int shownBottom = kFirstTextTop + kLineHeight * (lines_ - 1);
    DrawRows(0, shownBottom);
    DrawColumns(0, CellAreaRight());
    DrawCells(QRect(0, 0, CellAreaRight(), shownBottom));
    drawnHs_ = hs_;
    drawnVs_ = vs_;
}

void CrossReferenceView::UpdateVisibleRows() {
    const int top = vs_;
    const int bottom = vs_ + kLineHeight * (lines_ - 1);
    firstVisibleRow_ = 0;
    lastVisibleRow_ = -1;
    int y = 0;
    bool started = false;
    for (int r = 0; r < table_.RowCount() && y < bottom; ++r) {
        if (!table_.RowHeader(r).visible) continue;
        if (y + kLineHeight > top) {
            if (!started) firstVisibleRow_ = r;
            started = true;
            lastVisibleRow_ = r;
        }
        y += kLineHeight;
    }
}

void CrossReferenceView::UpdateVisibleColumns() {
    firstVisibleColumn_ = 0;
    lastVisibleColumn_ = -1;
    int x = 0;
    bool started = false;
    for (int c = 0; c < table_.ColumnCount() && x < hs_ + cellAreaWidth_; ++c) {
        if (!table_.ColumnHeader(c).visible) continue;
        x += columnWidths_[c] + kColumnGap;
        if (x > hs_) {
            if (!started) firstVisibleColumn_ = c;
            started = true;
            lastVisibleColumn_ = c;
        }
    }
}

bool CrossReferenceView::MeasureVisibleColumns() {
    bool changed = false;
    // Measuring a column moves the ones right of it: look again until nothing changes.
    for (bool again = true; again;) {
        again = false;
        UpdateVisibleColumns();
        for (int c = firstVisibleColumn_; c <= lastVisibleColumn_; ++c) {
            HeaderEntry& header = table_.ColumnHeader(c);
            if (!header.visible) continue;
            for (int r = firstVisibleRow_; r <= lastVisibleRow_; ++r) table_.LoadCell(r, c);
            const int wanted = std::min(ColumnMeasure(c), kMaxColumnWidth);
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
    if (changed) PlaceScrollBars();
    return changed;
}

void CrossReferenceView::DrawRows(int top, int bottom) {
    strips_.FillWhite(GridStrips::kRows, QRect(0, top, grid::kRowStripWidth, bottom - top));
    int y = kFirstTextTop - vs_;
    for (int r = 0; r < table_.RowCount() && y - 1 < bottom; ++r) {
        if (!table_.RowHeader(r).visible) continue;
        if (y + kTextHeight + 1 >= top) DrawRowHeader(r);
        y += kLineHeight;
    }
}

void CrossReferenceView::DrawColumns(int left, int right) {
    strips_.FillWhite(GridStrips::kColumns, QRect(left, 0, right - left, kColumnStripHeight));
    int x = kFirstTextLeft - hs_;
    for (int c = 0; c < table_.ColumnCount() && x - 3 < right; ++c) {
        if (!table_.ColumnHeader(c).visible) continue;
        if (x + columnWidths_[c] + 3 >= left) DrawColumnHeader(c);
        x += columnWidths_[c] + kColumnGap;
    }
}

void CrossReferenceView::DrawCells(const QRect& band) {
    strips_.FillWhite(GridStrips::kCells, band);
    int y = kFirstTextTop - vs_;
    for (int r = 0; r < table_.RowCount() && y - 1 <= band.bottom(); ++r) {
        if (!table_.RowHeader(r).visible) continue;
        if (y + kTextHeight + 1 >= band.top()) {
            int x = kFirstTextLeft - hs_;
            for (int c = 0; c < table_.ColumnCount() && x - 3 <= band.right(); ++c) {
                if (!table_.ColumnHeader(c).visible) continue;
                if (x + columnWidths_[c] + 3 >= band.left()) DrawCell(r, c);
                x += columnWidths_[c] + kColumnGap;
            }
        }
        y += kLineHeight;
    }
}

void CrossReferenceView::DrawRowHeader(int row) {
    HeaderEntry& header = table_.RowHeader(row);
    header.truncated = header.labelWidth < 1 || header.labelWidth > kMaxColumnWidth;
    const QRect text = RowHeaderText(row);
    strips_.DrawBox(GridStrips::kRows, text, strips_.BandBrush(header.band), header.truncated,
                    header.band);
    // Row headers do not move sideways: their links are kept where they are drawn.
    strips_.DrawText(GridStrips::kRows, text, ToQString(header.label), header.links, false, 1, 0,
                     vs_);
    if (header.highlighted)
        strips_.Invert(GridStrips::kRows, QRect(1, text.top(), kHeaderWidth - 1, kTextHeight + 1));
}

void CrossReferenceView::DrawColumnHeader(int column) {
    HeaderEntry& header = table_.ColumnHeader(column);
    const int width = columnWidths_[column];
    header.truncated = header.labelWidth < 1 || header.labelWidth > width;
    const QRect text = ColumnHeaderText(column);
    strips_.DrawBox(GridStrips::kColumns, text, strips_.BandBrush(header.band), header.truncated,
                    header.band);
    // Column headers do not move up and down: their links are kept where they are drawn.
    strips_.DrawText(GridStrips::kColumns, text, ToQString(header.label), header.links, false, 0,
                     hs_, 0);
    if (header.highlighted)
        strips_.Invert(GridStrips::kColumns, QRect(text.left() - 2, 1, width + 5, kTextHeight + 1));
}

void CrossReferenceView::DrawCell(int row, int column) {
    table_.LoadCell(row, column);
    CellEntry& cell = table_.Cell(row, column);
    const int width = columnWidths_[column];
    cell.truncated = cell.textWidth > width;
    const QRect text = CellText(row, column);
    strips_.DrawBox(GridStrips::kCells, text, strips_.WhiteBrush(), cell.truncated, 1);
    strips_.DrawText(GridStrips::kCells, text, ToQString(cell.text.value_or(u"")), cell.links, true,
                     0, hs_, vs_);
    if (table_.RowHeader(row).highlighted || table_.ColumnHeader(column).highlighted)
        strips_.Invert(GridStrips::kCells,
                       QRect(text.left() - 2, text.top(), width + 5, kTextHeight + 1));
}

void CrossReferenceView::ToggleHighlight(const GridHeader& header) {
    if (header.axis == GridHeader::Axis::Row) {
        const int row = header.index;
        const QRect text = RowHeaderText(row);
        strips_.Invert(GridStrips::kRows, QRect(1, text.top(), kHeaderWidth - 1, kTextHeight + 1));
        for (int c = 0; c < table_.ColumnCount(); ++c) {
            const HeaderEntry& column = table_.ColumnHeader(c);
            if (!column.visible || column.highlighted) continue;
            const QRect cell = CellText(row, c);
            strips_.Invert(GridStrips::kCells,
                           QRect(cell.left() - 2, cell.top(), cell.width() + 5, kTextHeight + 1));
        }
    } else {
        const int column = header.index;
        const QRect text = ColumnHeaderText(column);
        strips_.Invert(GridStrips::kColumns,
                       QRect(text.left() - 2, 1, text.width() + 5, kTextHeight + 1));
        for (int r = 0; r < table_.RowCount(); ++r) {
            const HeaderEntry& row = table_.RowHeader(r);
            if (!row.visible || row.highlighted) continue;
            const QRect cell = CellText(r, column);
            strips_.Invert(GridStrips::kCells,
                           QRect(cell.left() - 2, cell.top(), cell.width() + 5, kTextHeight + 1));
        }
    }
    table_.Toggle(header);
}

// ---- Layout ----

void CrossReferenceView::Show(int command) {
    if (command == 0) {
        tip_->Show(0);
        hide();
        return;
    }
    setGeometry(context_.viewRect);
    const int w = width();
    const int h = height();
    title_.SetTitle(table_.Title(), w);
    title_.Place(rect());

    const int lines = std::max(GridTableLines(h), 2);
    if (lines != lines_) {
        lines_ = lines;
        strips_.Create(lines_);
        // A taller grid on a grid scrolled to its end shows the lines gained above it.
        vs_ = std::min(vs_, MaxVertical());
        drawnVs_ = vs_;
        DrawEverything();
    }

    const int buttonTop = h - kButtonTop;
    key_->move(kKeyLeft, buttonTop);
    restore_->move(kRestoreLeft, buttonTop);
    compare_->move(kCompareLeft, buttonTop);
    key_->show();
    restore_->show();
    compare_->show();
    PlaceScrollBars();
    // Qt repaints what a move, resize or show uncovers; what is left is the grid the strips hold.
    UpdateGrid();
    show();
    setFocus();
}

void CrossReferenceView::PlaceScrollBars() {
    const int w = width();
    const int barWidth = w - (kBarWidth - 1);
    horizontalBar_->setGeometry(0, kLineHeight * lines_ + kStripTop, barWidth, kBarWidth);
    horizontalBar_->setPageStep(barWidth);
    horizontalBar_->setRange(0, std::max(contentWidth_ - barWidth + 1, 0));
    horizontalBar_->setValue(hs_);
    horizontalBar_->setVisible(contentWidth_ >= barWidth);

    const int barHeight = kLineHeight * lines_ + 1;
    verticalBar_->setGeometry(w - kBarWidth, kStripTop + 2, kBarWidth, barHeight);
    verticalBar_->setPageStep(barHeight);
    verticalBar_->setRange(0, std::max(contentHeight_ - barHeight + 1, 0));
    verticalBar_->setValue(vs_);
    verticalBar_->setVisible(contentHeight_ >= barHeight);
}

void CrossReferenceView::ResetScrolling() {
    hs_ = vs_ = drawnHs_ = drawnVs_ = 0;
    PlaceScrollBars();
}

void CrossReferenceView::paintEvent(QPaintEvent*) {
    strips_.Finish();
    QPainter p(this);
    if (contentWidth_ > kStripViewLeft || contentHeight_ > kCornerBottom + 1) {
        p.fillRect(QRect(0, kStripTop, kHeaderWidth, kCornerBottom - kStripTop), Qt::white);
        p.setPen(context_.fonts.gridPen);
        p.drawRect(QRect(0, kStripTop, kHeaderWidth, kCornerBottom - kStripTop));
    } else {
        p.fillRect(QRect(0, 0, kStripViewLeft, kCornerBottom + 1), Qt::white);
    }
    const int gridHeight = kLineHeight * (lines_ - 1);
    const int stripWidth = StripViewWidth();
    auto copy = [&p](QPoint to, const QPixmap& strip, QRect from) {
        const qreal ratio = strip.devicePixelRatio();
        p.drawPixmap(QRectF(to, from.size()), strip,
                     QRectF(from.x() * ratio, from.y() * ratio, from.width() * ratio,
                            from.height() * ratio));
    };
    const int gridTop = kCornerBottom + 1;
    copy({0, gridTop}, strips_.Surface(GridStrips::kRows),
         QRect(0, kFirstTextTop, kStripViewLeft, gridHeight));
    copy({kStripViewLeft, kStripTop}, strips_.Surface(GridStrips::kColumns),
         QRect(kStripViewLeft, 0, stripWidth, kColumnStripHeight));
    copy({kStripViewLeft, gridTop}, strips_.Surface(GridStrips::kCells),
         QRect(kStripViewLeft, kFirstTextTop, stripWidth, gridHeight));
}

// ---- Scrolling ----

void CrossReferenceView::ScrollHorizontally(ScrollCode code, int thumb) {
    ScrollTo(ScrollHorizontal(code, hs_, thumb, MaxHorizontal()), vs_);
    horizontalBar_->setSliderPosition(hs_);
}

void CrossReferenceView::ScrollVertically(ScrollCode code, int thumb) {
    ScrollTo(hs_, ScrollVertical(code, vs_, thumb, MaxVertical()));
    verticalBar_->setSliderPosition(vs_);
}

void CrossReferenceView::ScrollTo(int hs, int vs) {
    if (hs == hs_ && vs == vs_) return;
    // The tip names a cell; once the grid moves it would stand beside another one.
    tip_->Show(0);
    hs_ = hs;
    vs_ = vs;
    horizontalBar_->setValue(hs_);
    verticalBar_->setValue(vs_);
    Redraw();
    UpdateGrid();
}

void CrossReferenceView::ScrollLines(int lines) {
    ScrollTo(hs_, ScrollClamped(vs_, lines * kLineHeight, MaxVertical()));
}

bool CrossReferenceView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return ViewWindow::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const Hit hit = HitTest(help->pos());
    const HeaderEntry* header = hit.row >= 0 && hit.column == -1 ? &table_.RowHeader(hit.row)
                                : hit.row == -1 && hit.column >= 0
                                    ? &table_.ColumnHeader(hit.column)
                                    : nullptr;
    if (header && header->truncated)
        QToolTip::showText(help->globalPos(), ToQString(header->label), this);
    else
        QToolTip::hideText();
    return true;
}

void CrossReferenceView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // A horizontal wheel, or the wheel with Shift, moves across.
    const bool across = delta.x() != 0 || (event->modifiers() & Qt::ShiftModifier);
    int& turn = across ? wheelTurn_.rx() : wheelTurn_.ry();
    turn += delta.x() != 0 ? delta.x() : delta.y();
    const int steps = turn / QWheelEvent::DefaultDeltasPerStep;
    turn -= steps * QWheelEvent::DefaultDeltasPerStep;
    // Turning the wheel away from the user moves back, towards the top or the left.
    if (across)
        ScrollTo(ScrollClamped(hs_, -steps * grid::kHorizontalLine, MaxHorizontal()), vs_);
    else
        ScrollLines(-steps * QApplication::wheelScrollLines());
    event->accept();
}

void CrossReferenceView::keyPressEvent(QKeyEvent* event) {
    const int screen = lines_ - 1;  // the grid rows a screen shows
    switch (event->key()) {
        case Qt::Key_Up:
            return ScrollVertically(ScrollCode::LineBack);
        case Qt::Key_Down:
            return ScrollVertically(ScrollCode::LineForward);
        case Qt::Key_Left:
            return ScrollHorizontally(ScrollCode::LineBack);
        case Qt::Key_Right:
            return ScrollHorizontally(ScrollCode::LineForward);
        case Qt::Key_PageUp:
            return ScrollLines(-screen);
        case Qt::Key_PageDown:
            return ScrollLines(screen);
        case Qt::Key_Home:
            return ScrollTo(hs_, 0);
        case Qt::Key_End:
            return ScrollTo(hs_, MaxVertical());
        case Qt::Key_Escape:
            if (tip_->IsVisible()) return tip_->Show(0);
            break;
    }
    ViewWindow::keyPressEvent(event);
}

// ---- Taps ----

CrossReferenceView::Hit CrossReferenceView::HitTest(QPoint at) {
    const int x = at.x();
    const int y = at.y();
    const int tx = x + hs_;
    const int ty = y - kStripTop + vs_;
    Hit hit;
    if (tx > std::min(contentWidth_, hs_ + cellAreaWidth_ + kHeaderWidth) ||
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
    if (x > kHeaderWidth) {
        column = -2;
        int s = kStripViewLeft;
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
        hit.marker = header.truncated && x > kHeaderWidth - 6 && x <= kHeaderWidth && onMarkerLine;
        header.hitLink = LinkAt(header.links, x, ty);
        hit.link = header.hitLink >= 0;
    } else if (row >= 0) {
        CellEntry& cell = table_.Cell(row, column);
        hit.marker = cell.truncated && tx >= columnEnd - 5 && tx <= columnEnd && onMarkerLine;
        cell.hitLink = LinkAt(cell.links, tx, ty);
        hit.link = cell.hitLink >= 0;
    } else if (column >= 0) {
        HeaderEntry& header = table_.ColumnHeader(column);
        const int m = kStripViewLeft + ColumnX(column) + columnWidths_[column];
        hit.marker = header.truncated && tx >= m + 1 && tx <= m + 6 && y - kStripTop >= 13 &&
                     y - kStripTop <= kLineHeight;
        header.hitLink = LinkAt(header.links, tx, y - kStripTop);
        hit.link = header.hitLink >= 0;
    }
    return hit;
}

void CrossReferenceView::Tap(QPoint at) {
    const Hit hit = HitTest(at);
    if (hit.marker) {
        ShowTip(hit);
        return;
    }
    if (hit.row >= 0 && hit.column >= 0) {
        CellEntry& cell = table_.Cell(hit.row, hit.column);
        if (hit.link)
            ShowFootnote(cell.links, cell.hitLink);
        else
            ShowTip(hit);
        return;
    }
    if (hit.row >= 0 && hit.column == -1) {
        HeaderEntry& header = table_.RowHeader(hit.row);
        if (hit.link) return ShowFootnote(header.links, header.hitLink);
        ToggleHighlight({GridHeader::Axis::Row, hit.row});
    } else if (hit.row == -1 && hit.column >= 0) {
        HeaderEntry& header = table_.ColumnHeader(hit.column);
        if (hit.link) return ShowFootnote(header.links, header.hitLink);
        ToggleHighlight({GridHeader::Axis::Column, hit.column});
    } else if (hit.row == -1 && hit.column == -1) {
        for (const GridHeader& header : table_.SelectAllToggles()) ToggleHighlight(header);
    }
    UpdateGrid();
}

void CrossReferenceView::ShowFootnote(std::vector<LinkSpan>& links, int& hitLink) {
    const std::string text = table_.FootnoteText(links[hitLink].target);
    hitLink = -1;
    if (!textDialog_) return;
    const BoxSize size = FootnoteBoxSize(Utf8Decode(text), normalMetrics_);
    textDialog_->Size(size.width, size.height);
    textDialog_->Show(this, "Footnote", text);
}

void CrossReferenceView::ShowKey() {
    if (!textDialog_) return;
    textDialog_->Size(TextDialog::kMaxWidth, TextDialog::kMaxHeight);
    textDialog_->Show(this, "Information", table_.KeyText());
}

void CrossReferenceView::ShowTip(const Hit& hit) {
    const int rowTop = kLineHeight * hit.visiblePosition - vs_ + 33;
    PixelRect anchor;
    std::u16string text;
    if (hit.column >= 0) {
        const int x = ColumnX(hit.column);
        anchor.left = kHeaderWidth + x - hs_;
        anchor.right = kHeaderWidth + 6 + x + columnWidths_[hit.column] - hs_;
    } else {
        anchor.right = kHeaderWidth;
    }
    if (hit.row < 0) {
        anchor.top = kStripTop;
        anchor.bottom = kCornerBottom;
        text = table_.ColumnHeader(hit.column).label;
    } else {
        anchor.top = rowTop;
        anchor.bottom = rowTop + kLineHeight;
        if (hit.column < 0)
            text = table_.RowHeader(hit.row).label;
        else if (hit.marker)
            text = table_.Cell(hit.row, hit.column).text.value_or(u"");
        else
            text = table_.PathText(hit.row, hit.column);
    }
    const QString tipText = ToQString(text);
    tip_->SetText(tipText);
    tip_->SetMargins(grid::kTipMargin, grid::kTipVerticalMargin);
    tip_->SetLineHeight(grid::kTipLineHeight);
    tip_->SetRect(TipRect(anchor, text, {0, 0, width(), height()}, lines_, normalMetrics_));
    tip_->Show(1);
}

void CrossReferenceView::Compare() {
    if (!table_.Compare()) return;
    tip_->Show(0);
    WaitCursor wait;
    wait.Show();
    fullRedraw_ = true;
    hs_ = vs_ = 0;
    Redraw();
    ResetScrolling();
    UpdateGrid();
}

void CrossReferenceView::Restore() {
    tip_->Show(0);
    WaitCursor wait;
    wait.Show();
    table_.Restore();
    fullRedraw_ = true;
    hs_ = vs_ = 0;
    Redraw();
    ResetScrolling();
    UpdateGrid();
}

void CrossReferenceView::mousePressEvent(QMouseEvent* event) {
    if (title_.Press(event->position().toPoint())) return;
    if (event->button() == Qt::MiddleButton) {
        panStart_ = event->position().toPoint();
        panHs_ = hs_;
        panVs_ = vs_;
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() == Qt::LeftButton &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        Tap(event->position().toPoint());
}

void CrossReferenceView::mouseMoveEvent(QMouseEvent* event) {
    if (!panStart_) return;
    // The grid follows the pointer: dragging down shows the rows above.
    const QPoint drag = event->position().toPoint() - *panStart_;
    ScrollTo(ScrollClamped(panHs_, -drag.x(), MaxHorizontal()),
             ScrollClamped(panVs_, -drag.y(), MaxVertical()));
}

void CrossReferenceView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && panStart_) {
        panStart_.reset();
        unsetCursor();
        return;
    }
    title_.Release();
}

}  // namespace vg
