#include "resources/GridMarkers.h"

#include <QPainter>

namespace vg {

QImage DrawGridMarker(const QColor& background, qreal ratio) {
    QImage image(qRound(kGridMarkerSize * ratio), qRound(kGridMarkerSize * ratio),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QPainter p(&image);
    // Row y holds black from x = 4 - y to the right edge: the bottom row and the right column
    // are black, shrinking to the corner.
    for (int y = 0; y < kGridMarkerSize; ++y) {
        const int left = kGridMarkerSize - 1 - y;
        p.fillRect(QRectF(left, y, kGridMarkerSize - left, 1), Qt::black);
    }
    return image;
}

}  // namespace vg
