#include "views/crossref/GridDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "models/CrossReferenceGeometry.h"
#include "models/CrossReferenceTable.h"
#include "platform/QtText.h"
#include "resources/Bitmaps.h"
#include "resources/GridMarkers.h"
#include "views/common/SharedFonts.h"

namespace vg {

namespace {

using grid::kColumnGap;
using grid::kLineHeight;
using grid::kStripTop;

const QColor kBlueBand(0x99, 0xCC, 0xFF);
const QColor kYellowBand(0xFF, 0xFF, 0xA4);
const QColor kLinkBlue(0x00, 0x00, 0xFF);

// Text rectangles in view coordinates: row headers from x 3, the first column's text 3 right of
// the row headers' column, the header line's texts at y 16, the first grid row's at y 34; 16
// pixels tall in an 18-pixel line.
constexpr int kRowTextLeft = 3;
constexpr int kTextInset = 3;
constexpr int kHeaderTextTop = kStripTop + 1;
constexpr int kFirstTextTop = 34;
constexpr int kTextHeight = 16;
// The header line under the title.
constexpr int kHeaderLineHeight = kFirstTextTop - kStripTop;
// How far a box's outline and mark reach beyond its text rectangle, and then some.
constexpr int kBoxReach = 4;

// Moves the pixels inside `area` by `move`, keeping them inside it; what the move uncovers
// keeps its old pixels.
void ShiftPixels(QImage& image, const QRect& area, QPoint move) {
    const QRect target = area & area.translated(move);
    if (target.isEmpty()) return;
    const int pixel = image.depth() / 8;
    const qsizetype line = image.bytesPerLine();
    uchar* bits = image.bits();
    const auto copyLine = [&](int y) {
        std::memmove(bits + y * line + target.left() * pixel,
                     bits + (y - move.y()) * line + (target.left() - move.x()) * pixel,
                     static_cast<std::size_t>(target.width()) * pixel);
    };
    // Copy away from the side the pixels move to, so none is overwritten before it is read.
    if (move.y() > 0)
        for (int y = target.bottom(); y >= target.top(); --y) copyLine(y);
    else
        for (int y = target.top(); y <= target.bottom(); ++y) copyLine(y);
}

}  // namespace

// A part of the grid's area, and which way it moves with the scroll positions.
struct GridDrawing::Part {
    enum Kind { kCorner, kColumnHeaders, kRowHeaders, kCells };
    Kind kind;
    QRect area;  // view coordinates
    bool movesAcross;
    bool movesDown;
};

GridDrawing::GridDrawing(const SharedFonts& fonts, CrossReferenceTable& table,
                         const CrossReferenceGeometry& geometry)
    : fonts_(fonts), table_(table), geometry_(geometry), blue_(kBlueBand), yellow_(kYellowBand) {
    LoadMarkers();
}

void GridDrawing::LoadMarkers() {
    markers_[0] = LoadBitmap(kBmpGridMarkerYellow);
    markers_[1] = LoadBitmap(kBmpGridMarkerBlue);
}

int GridDrawing::ColumnsLeft() const {
    return geometry_.HeaderWidth() + 1;
}

int GridDrawing::FirstTextLeft() const {
    return geometry_.HeaderWidth() + kTextInset;
}

QRect GridDrawing::Area() const {
    // The columns' part reaches the vertical bar, whose left edge it shares.
    const int columnsWidth =
        std::max(geometry_.ViewWidth() - geometry_.HeaderWidth() - (grid::kScrollBarSize - 1), 0);
    return QRect(0, kStripTop, ColumnsLeft() + columnsWidth,
                 kHeaderLineHeight + kLineHeight * (geometry_.Lines() - 1));
}

std::vector<GridDrawing::Part> GridDrawing::Parts() const {
    const QRect area = Area();
    const int columnsLeft = ColumnsLeft();
    const int columnsWidth = area.width() - columnsLeft;
    const int gridHeight = area.height() - kHeaderLineHeight;
    // In the order a drawing from scratch takes them; each is drawn inside its own area only.
    return {
        {Part::kCorner, QRect(0, kStripTop, columnsLeft, kHeaderLineHeight), false, false},
        {Part::kColumnHeaders, QRect(columnsLeft, kStripTop, columnsWidth, kHeaderLineHeight), true,
         false},
        {Part::kRowHeaders, QRect(0, kFirstTextTop, columnsLeft, gridHeight), false, true},
        {Part::kCells, QRect(columnsLeft, kFirstTextTop, columnsWidth, gridHeight), true, true},
    };
}

QRect GridDrawing::ToDevice(const QRect& area) const {
    // Each edge to the nearest device pixel, so parts that share an edge share it there too.
    const auto edge = [this](int x) { return static_cast<int>(std::lround(x * ratio_)); };
    const int left = edge(area.left());
    const int top = edge(area.top());
    return QRect(left, top, edge(area.left() + area.width()) - left,
                 edge(area.top() + area.height()) - top);
}

QRectF GridDrawing::ToView(const QRect& deviceArea) const {
    return QRectF(deviceArea.left() / ratio_, deviceArea.top() / ratio_,
                  deviceArea.width() / ratio_, deviceArea.height() / ratio_);
}

bool GridDrawing::Resize(qreal ratio) {
    const QRect area = Area();
    const QSize size(static_cast<int>(std::ceil((area.left() + area.width()) * ratio)),
                     static_cast<int>(std::ceil((area.top() + area.height()) * ratio)));
    if (ratio == ratio_ && size == picture_.size()) return false;
    // The marks are drawn into the picture at its ratio.
    if (ratio != ratio_) LoadMarkers();
    ratio_ = ratio;
    picture_ = QImage(size, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    return true;
}

void GridDrawing::DrawAll() {
    DrawInto(picture_, picture_.rect());
    drawnHs_ = geometry_.Hs();
    drawnVs_ = geometry_.Vs();
}

void GridDrawing::Draw(const QRect& area) {
    const QRectF scaled(area.left() * ratio_, area.top() * ratio_, area.width() * ratio_,
                        area.height() * ratio_);
    DrawInto(picture_, scaled.toAlignedRect());
}

void GridDrawing::Scroll() {
    const int dx = geometry_.Hs() - drawnHs_;
    const int dy = geometry_.Vs() - drawnVs_;
    if (dx == 0 && dy == 0) return;
    drawnHs_ = geometry_.Hs();
    drawnVs_ = geometry_.Vs();
    if (picture_.isNull()) return;
    // At a fractional scale a shift lands lines and glyphs a fraction of a pixel off where a
    // drawing from scratch puts them (even a step of whole device pixels was seen to leave
    // glyphs drawn otherwise): there the picture is drawn again whole.
    const qreal across = dx * ratio_;
    const qreal down = dy * ratio_;
    if (ratio_ != std::round(ratio_)) {
        DrawInto(picture_, picture_.rect());
        return;
    }
    QRegion exposed;
    for (const Part& part : Parts()) {
        const QPoint move(part.movesAcross ? -static_cast<int>(across) : 0,
                          part.movesDown ? -static_cast<int>(down) : 0);
        if (move.isNull()) continue;
        const QRect area = ToDevice(part.area);
        ShiftPixels(picture_, area, move);
        exposed += QRegion(area).subtracted(QRegion(area.translated(move)));
    }
    for (const QRect& rect : exposed) DrawInto(picture_, rect);
}

void GridDrawing::Paint(QPainter& painter) const {
    if (picture_.isNull()) return;
    // The same pixels at the view's ratio, without a copy: shown at that ratio they land on the
    // screen's device pixels one for one.
    QImage shown(const_cast<uchar*>(picture_.constBits()), picture_.width(), picture_.height(),
                 picture_.bytesPerLine(), picture_.format());
    shown.setDevicePixelRatio(ratio_);
    painter.drawImage(QPointF(0, 0), shown);
}

QImage GridDrawing::FromScratch() {
    QImage image(picture_.size(), picture_.format());
    image.fill(Qt::white);
    DrawInto(image, image.rect());
    return image;
}

void GridDrawing::DrawInto(QImage& image, const QRect& deviceArea) {
    // Nothing to draw into before the view is first laid out.
    if (image.isNull()) return;
    QPainter p(&image);
    for (const Part& part : Parts()) {
        const QRect clip = ToDevice(part.area) & deviceArea;
        if (clip.isEmpty()) continue;
        // Clipped and filled in device pixels, then drawn in view coordinates.
        p.resetTransform();
        p.setClipRect(clip);
        p.fillRect(clip, Qt::white);
        p.scale(ratio_, ratio_);
        p.setFont(fonts_.NormalFont());
        const QRectF area = ToView(clip).adjusted(-kBoxReach, -kBoxReach, kBoxReach, kBoxReach);
        switch (part.kind) {
            case Part::kCorner:
                DrawCorner(p);
                break;
            case Part::kColumnHeaders:
                DrawColumnHeaders(p, area);
                break;
            case Part::kRowHeaders:
                DrawRowHeaders(p, area);
                break;
            case Part::kCells:
                DrawCells(p, area);
                break;
        }
    }
}

void GridDrawing::DrawCorner(QPainter& p) {
    // An empty grid shows no corner box.
    if (geometry_.ContentWidth() <= ColumnsLeft() && geometry_.ContentHeight() <= kFirstTextTop)
        return;
    p.setPen(fonts_.gridPen);
    p.drawRect(QRect(0, kStripTop, geometry_.HeaderWidth(), kHeaderLineHeight - 1));
}

void GridDrawing::DrawColumnHeaders(QPainter& p, const QRectF& area) {
    const int hs = geometry_.Hs();
    int x = FirstTextLeft() - hs;
    for (int c = 0; c < table_.ColumnCount() && x < area.right(); ++c) {
        HeaderEntry& header = table_.ColumnHeader(c);
        if (!header.visible) continue;
        const int width = geometry_.ColumnWidth(c);
        if (x + width >= area.left()) {
            const QRect text(x, kHeaderTextTop, width, kTextHeight);
            header.truncated = header.labelWidth < 1 || header.labelWidth > width;
            DrawBox(p, text, BandBrush(header.band), header.truncated, header.band);
            // Column headers do not move up and down.
            DrawText(p, text, ToQString(header.label), header.links, false, 0, {hs, -kStripTop});
            if (header.highlighted)
                Invert(p, QRect(x - 2, kHeaderTextTop, width + 5, kTextHeight + 1));
        }
        x += width + kColumnGap;
    }
}

void GridDrawing::DrawRowHeaders(QPainter& p, const QRectF& area) {
    const int vs = geometry_.Vs();
    int y = kFirstTextTop - vs;
    for (int r = 0; r < table_.RowCount() && y < area.bottom(); ++r) {
        HeaderEntry& header = table_.RowHeader(r);
        if (!header.visible) continue;
        if (y + kTextHeight >= area.top()) {
            const int width = geometry_.RowTextWidth();
            const QRect text(kRowTextLeft, y, width, kTextHeight);
            header.truncated = header.labelWidth < 1 || header.labelWidth > width;
            DrawBox(p, text, BandBrush(header.band), header.truncated, header.band);
            // Row headers do not move sideways; their link runs sit a pixel lower.
            DrawText(p, text, ToQString(header.label), header.links, false, 1, {0, vs - kStripTop});
            if (header.highlighted)
                Invert(p, QRect(1, y, geometry_.HeaderWidth() - 1, kTextHeight + 1));
        }
        y += kLineHeight;
    }
}

void GridDrawing::DrawCells(QPainter& p, const QRectF& area) {
    const int hs = geometry_.Hs();
    const int vs = geometry_.Vs();
    int y = kFirstTextTop - vs;
    for (int r = 0; r < table_.RowCount() && y < area.bottom(); ++r) {
        const HeaderEntry& row = table_.RowHeader(r);
        if (!row.visible) continue;
        if (y + kTextHeight >= area.top()) {
            int x = FirstTextLeft() - hs;
            for (int c = 0; c < table_.ColumnCount() && x < area.right(); ++c) {
                const HeaderEntry& column = table_.ColumnHeader(c);
                if (!column.visible) continue;
                const int width = geometry_.ColumnWidth(c);
                if (x + width >= area.left()) {
                    table_.LoadCell(r, c);
                    CellEntry& cell = table_.Cell(r, c);
                    const QRect text(x, y, width, kTextHeight);
                    cell.truncated = cell.textWidth > width;
                    DrawBox(p, text, Qt::white, cell.truncated, 1);
                    DrawText(p, text, ToQString(cell.text.value_or(u"")), cell.links, true, 0,
                             {hs, vs - kStripTop});
                    if (row.highlighted || column.highlighted)
                        Invert(p, QRect(x - 2, y, width + 5, kTextHeight + 1));
                }
                x += width + kColumnGap;
            }
        }
        y += kLineHeight;
    }
}

void GridDrawing::DrawBox(QPainter& p, const QRect& text, const QBrush& fill, bool marked,
                          int markerBand) {
    // Neighbouring boxes share their edges: the box runs from 3 left of the text to 3 right of
    // its right edge, and from 1 above to 1 below.
    const QRect box = text.adjusted(-3, -1, 3, 1);
    p.fillRect(box, fill);
    p.setPen(fonts_.gridPen);
    p.drawRect(box);
    if (marked) {
        const QPoint corner = box.topLeft() + QPoint(box.width(), box.height());
        p.drawPixmap(corner - QPoint(kGridMarkerSize, kGridMarkerSize),
                     markers_[markerBand == 1 ? 1 : 0]);
    }
}

void GridDrawing::DrawText(QPainter& p, const QRect& text, const QString& label,
                           std::vector<LinkSpan>& links, bool centred, int linkShift,
                           QPoint toTable) {
    p.setPen(Qt::black);
    p.save();
    p.setClipRect(text, Qt::IntersectClip);
    const QFontMetrics metrics(fonts_.NormalFont());
    if (links.empty()) {
        // Centred from a whole pixel. Left to Qt, a text wider than its rectangle starts a
        // fraction of a pixel left of it, and that fraction is rounded one way left of x 0 and
        // the other right of it: a cell shifted across the picture's edge would then no longer
        // look like the same cell drawn afresh.
        const int width = metrics.horizontalAdvance(label);
        const int left = centred ? text.left() + (text.width() - width) / 2 : text.left();
        p.drawText(QRect(left, text.top(), width, text.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label);
        p.restore();
        return;
    }
    const int right = text.left() + text.width();
    int x = std::max(text.left(),
                     text.left() + text.width() / 2 - metrics.horizontalAdvance(label) / 2);
    const int top = text.top() + linkShift;
    const int height = text.height();
    int at = 0;
    std::size_t next = 0;
    while (x < right && at < label.size()) {
        const bool isLink = next < links.size() && links[next].first == at;
        const int end = isLink                ? links[next].last + 1
                        : next < links.size() ? std::max(links[next].first, at + 1)
                                              : static_cast<int>(label.size());
        const QString run = label.mid(at, std::min<int>(end, label.size()) - at);
        const int runRight = std::min(x + metrics.horizontalAdvance(run), right);
        const QRect runRect(x, top, runRight - x, height);
        if (isLink) {
            p.setFont(fonts_.LinkFont());
            p.setPen(kLinkBlue);
            p.drawText(runRect, Qt::AlignLeft | Qt::AlignTop, run);
            p.setFont(fonts_.NormalFont());
            p.setPen(Qt::black);
            links[next].hot = {x + toTable.x(), top + toTable.y(), runRight + toTable.x(),
                               top + height + toTable.y()};
            ++next;
        } else {
            p.drawText(runRect, Qt::AlignLeft | Qt::AlignTop, run);
        }
        x = runRight;
        at = end;
    }
    p.restore();
}

void GridDrawing::Invert(QPainter& p, const QRect& area) {
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(area, Qt::white);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace vg
