#include "resources/StripBitmaps.h"

#include <QPainter>
#include <algorithm>

#include "resources/BitmapCanvas.h"
#include "resources/Bitmaps.h"

namespace vg {

namespace {

using namespace bitmap;

constexpr int kGripWidth = 31;
constexpr int kPresetSpacing = 16;
constexpr int kArrowsWidth = 40;

// The divider strip of the tree with a pane: a grip in the middle of the draggable part and, at
// the right end, the buttons that give the tree three quarters, half and a quarter.
QImage DividerStrip(int width, qreal ratio) {
    QImage image = Blank(width, kStripHeight, ratio, QColor(0xd8, 0xd8, 0xd8));
    QPainter p(&image);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(0, 0, width - 1, 0);
    p.drawLine(0, kStripHeight - 1, width - 1, kStripHeight - 1);
    const int presetsLeft = width - kDividerPresetsWidth;
    const int gripLeft = (presetsLeft - kGripWidth) / 2;
    p.setPen(kInk);
    for (int line = 0; line < 3; ++line)
        p.drawLine(gripLeft, 5 + 2 * line, gripLeft + kGripWidth - 1, 5 + 2 * line);
    const int shares[] = {3, 2, 1};  // quarters of the button given to the tree
    for (int button = 0; button < 3; ++button) {
        const int left = presetsLeft + kPresetSpacing * button;
        p.setPen(kFaceBorder);
        p.setBrush(Qt::white);
        p.drawRect(left, 2, 10, 10);
        p.fillRect(left + 1, 3, 9, 2 * shares[button] + 1, kInk);
    }
    return image;
}

// The strip between the dual list's lists: arrows both ways in its middle, for entries that
// point at their counterparts above and below.
QImage DualListStrip(int width, qreal ratio) {
    QImage image = Blank(width, kStripHeight, ratio, QColor(0xdd, 0xe7, 0xf5));
    QPainter p(&image);
    p.setPen(kFaceBorder);
    p.drawLine(0, 0, width - 1, 0);
    p.drawLine(0, kStripHeight - 1, width - 1, kStripHeight - 1);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    const int left = (width - kArrowsWidth) / 2;
    for (int x : {left, left + kArrowsWidth - 8}) {
        p.drawPolygon(QPolygonF({QPointF(x, 6.5), QPointF(x + 4, 2.5), QPointF(x + 8, 6.5)}));
        p.drawPolygon(QPolygonF({QPointF(x, 8.5), QPointF(x + 4, 12.5), QPointF(x + 8, 8.5)}));
    }
    p.fillRect(QRectF(left + 13, 7, 14, 1), kInk);
    return image;
}

}  // namespace

QImage DrawStrip(int id, int width, qreal ratio) {
    width = std::max(width, kStripLaidOutWidth);
    switch (id) {
        case kBmpDivider:
            return DividerStrip(width, ratio);
        case kBmpDualListStrip:
            return DualListStrip(width, ratio);
        default:
            return {};
    }
}

}  // namespace vg
