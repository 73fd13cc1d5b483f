/*
 * Draws the cross-reference grid into three off-screen pixmaps, each with its own painter. Create
 * must come first, because painting and shifting both need a pixmap to work on. The drawing calls
 * get their painter from Begin, which opens it on first use and leaves it open for the next call.
 * Finish ends the open painters before a pixmap is shown or replaced, while Shift ends just its
 * own.
 */
#include "views/crossref/GridStrips.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

#include "models/CrossReferenceGrid.h"
#include "models/CrossReferenceTable.h"
#include "resources/Bitmaps.h"
#include "resources/GridMarkers.h"
#include "views/common/SharedFonts.h"

namespace vg {

namespace {

const QColor kBlueBand(0x99, 0xCC, 0xFF);
const QColor kYellowBand(0xFF, 0xFF, 0xA4);
const QColor kLinkBlue(0x00, 0x00, 0xFF);

// Strip heights for N table lines: the row headers hold the header line and N lines, the cells
// three lines more, so a shift never exposes an undrawn band inside the view.
int RowStripHeight(int lines) {
    return grid::kLineHeight * lines + grid::kLineHeight;
}
int CellStripHeight(int lines) {
    return grid::kLineHeight * lines + 3 * grid::kLineHeight;
}
constexpr int kColumnStripHeight = 19;

}  // namespace

GridStrips::GridStrips(const SharedFonts& fonts)
    : fonts_(fonts), blue_(kBlueBand), yellow_(kYellowBand), white_(Qt::white) {
    markers_[0] = LoadBitmap(kBmpGridMarkerYellow);
    markers_[1] = LoadBitmap(kBmpGridMarkerBlue);
}

// Strips grow and never shrink: a count no larger than the present one keeps the pixmaps and their
// contents, while a larger one yields blank white strips that must be drawn again.
void GridStrips::Create(int lines) {
    lines = std::max(lines, grid::kInitialLines);
    if (lines <= lines_) return;
    lines_ = lines;
    Finish();
    const qreal ratio = qGuiApp->devicePixelRatio();
    const QSize sizes[] = {{grid::kRowStripWidth, RowStripHeight(lines)},
                           {grid::kStripWidth, kColumnStripHeight},
                           {grid::kStripWidth, CellStripHeight(lines)}};
    for (int strip = 0; strip < 3; ++strip) {
        QPixmap pixmap(sizes[strip] * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::white);
        pixmaps_[strip] = pixmap;
    }
}

QPainter& GridStrips::Begin(Strip strip) {
    QPainter& p = painters_[strip];
    if (!p.isActive()) {
        p.begin(&pixmaps_[strip]);
        // Texts are drawn in the grid's font; a link run changes it and sets it back.
        p.setFont(fonts_.normalFont);
    }
    // The painter outlives the call, so the clip set for a text with links and the XOR mode set by
    // Invert would otherwise carry over into the next drawing.
    p.setClipping(false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return p;
}

void GridStrips::Finish() {
    for (QPainter& p : painters_)
        if (p.isActive()) p.end();
}

void GridStrips::Shift(Strip strip, int dx, int dy) {
    // Qt cannot scroll a pixmap that has an active painter.
    if (painters_[strip].isActive()) painters_[strip].end();
    QPixmap& pixmap = pixmaps_[strip];
    const qreal ratio = pixmap.devicePixelRatio();
    // Contents move against the sign of the arguments, in device pixels: dy = 12 at ratio 2
    // scrolls them up by 24. The exposed band keeps its old pixels until it is drawn over.
    pixmap.scroll(qRound(-dx * ratio), qRound(-dy * ratio), pixmap.rect());
}

void GridStrips::FillWhite(Strip strip, const QRect& area) {
    Begin(strip).fillRect(area, Qt::white);
}

void GridStrips::DrawBox(Strip strip, const QRect& text, const QBrush& fill, bool marked,
                         int markerBand) {
    // Neighbouring boxes share their edges: the box runs from 3 left of the text to 3 right of
    // its right edge, and from 1 above to 1 below.
    const int left = text.left() - 3;
    const int top = text.top() - 1;
    const int right = text.left() + text.width() + 3;
    const int bottom = text.top() + text.height() + 1;
    QPainter& p = Begin(strip);
    // A text at left 10 and 50 wide gives edges 7 and 63: the fill covers columns 7 to 62 and the
    // outline adds 63, which is also the left edge of a neighbour whose text starts at 66.
    p.fillRect(QRect(left, top, right - left, bottom - top), fill);
    p.setPen(fonts_.gridPen);
    // A one-pixel outline through both corners, (left, top) and (right, bottom).
    p.drawRect(QRect(left, top, right - left, bottom - top));
    if (marked) {
        p.drawPixmap(right - kGridMarkerSize, bottom - kGridMarkerSize,
                     markers_[markerBand == 1 ? 1 : 0]);
    }
}

void GridStrips::DrawText(Strip strip, const QRect& text, const QString& label,
                          std::vector<LinkSpan>& links, bool centred, int linkRowShift, int hs,
                          int vs) {
    QPainter& p = Begin(strip);
    p.setPen(Qt::black);
    if (links.empty()) {
        // A text drawn in a rectangle is clipped to it.
        p.drawText(text, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop, label);
        return;
    }
    p.setClipRect(text);
    const QFontMetrics metrics(fonts_.normalFont);
    const int right = text.left() + text.width();
    // The start is never left of the rectangle: in 50 pixels from 10, a label 30 wide starts at
    // 20, and one 80 wide at 10 rather than -5.
    int x = std::max(text.left(),
                     text.left() + text.width() / 2 - metrics.horizontalAdvance(label) / 2);
    const int top = text.top() + linkRowShift;
    const int height = text.height();
    int at = 0;
    std::size_t next = 0;
    while (x < right && at < label.size()) {
        const bool isLink = next < links.size() && links[next].first == at;
        // Span ends are inclusive: a link on characters 4 to 6 of ten gives the runs 0-3, 4-6 and
        // 7-9. A plain run takes at least one character, so a span that starts before the current
        // position cannot stall the loop.
        const int end = isLink                ? links[next].last + 1
                        : next < links.size() ? std::max(links[next].first, at + 1)
                                              : static_cast<int>(label.size());
        const QString run = label.mid(at, std::min<int>(end, label.size()) - at);
        const int runRight = std::min(x + metrics.horizontalAdvance(run), right);
        const QRect runRect(x, top, runRight - x, height);
        if (isLink) {
            p.setFont(fonts_.linkFont);
            p.setPen(kLinkBlue);
            p.drawText(runRect, Qt::AlignLeft | Qt::AlignTop, run);
            p.setFont(fonts_.normalFont);
            p.setPen(Qt::black);
            links[next].hot = {x + hs, top + vs, runRight + hs, top + height + vs};
            ++next;
        } else {
            p.drawText(runRect, Qt::AlignLeft | Qt::AlignTop, run);
        }
        x = runRight;
        at = end;
    }
}

void GridStrips::Invert(Strip strip, const QRect& area) {
    QPainter& p = Begin(strip);
    // XOR with white flips each colour bit, so 99CCFF becomes 663300, and a second call on the
    // same area restores it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(area, Qt::white);
}

}  // namespace vg
