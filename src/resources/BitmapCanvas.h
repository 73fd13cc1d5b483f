#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

// What the program's own bitmaps are drawn with: one palette, one pixel font, one canvas.
namespace vg::bitmap {

inline const QColor kInk(0x1f, 0x3f, 0x7a);
inline const QColor kDisabledInk(0xa0, 0xa0, 0xa0);
inline const QColor kBanner(0x1d, 0x4e, 0x9a);
inline const QColor kPressedFace(0xbf, 0xdf, 0xff);
inline const QColor kFaceBorder(0x6c, 0x86, 0xb0);

inline QFont PixelFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// An image of the given size in logical pixels, with `ratio` device pixels to each, so that
// what is painted on it is as sharp as the text of a scaled window.
inline QImage Blank(int width, int height, qreal ratio, QColor fill = Qt::transparent) {
    QImage image(qRound(width * ratio), qRound(height * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

// The handbook's mark: a white "V" on a rounded square of `fill`, its strokes `inset` in from
// the square's sides, top and bottom.
inline void DrawMark(QPainter& p, const QRectF& square, qreal radius, qreal inset, qreal stroke,
                     const QColor& fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(square, radius, radius);
    p.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal top = square.top() + inset;
    p.drawPolyline(QPolygonF({QPointF(square.left() + inset, top),
                              QPointF(square.center().x(), square.bottom() - inset),
                              QPointF(square.right() - inset, top)}));
}

}  // namespace vg::bitmap
