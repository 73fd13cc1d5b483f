/*
 * Paints the face of a Save or Cancel button. The bitmap number selects the label and the pressed
 * state, and both states then share one drawing path, so they differ only in colours.
 */
#include "resources/DialogButtons.h"

#include <QFont>
#include <QPainter>

#include "resources/Bitmaps.h"

namespace vg {

namespace {
constexpr int kWidth = 90;
constexpr int kHeight = 18;
}  // namespace

QImage DialogButtonFace(int id, qreal ratio) {
    QString label;
    bool pressed = false;
    switch (id) {
        case kBmpDialogSave:
        case kBmpDialogSavePressed:
            label = QStringLiteral("Save");
            pressed = id == kBmpDialogSavePressed;
            break;
        case kBmpDialogCancel:
        case kBmpDialogCancelPressed:
            label = QStringLiteral("Cancel");
            pressed = id == kBmpDialogCancelPressed;
            break;
        default:
            return {};
    }
    // The pixel size is the logical size times the ratio, rounded: 135 x 27 pixels at a ratio of
    // 1.5.
    QImage image(qRound(kWidth * ratio), qRound(kHeight * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    // Must come before the painter is opened, so that the drawing below can keep to 90 x 18 units
    // at every ratio.
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, and the corners outside the rounded frame are never
    // painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A pressed face is the raised one turned dark, so the tap shows under the stylus.
    const QColor face = pressed ? QColor(0x1f, 0x3f, 0x7a) : QColor(0xf2, 0xf5, 0xfa);
    const QColor ink = pressed ? QColor(Qt::white) : QColor(0x1f, 0x3f, 0x7a);
    p.setPen(QPen(QColor(0x6c, 0x86, 0xb0), 1));
    p.setBrush(face);
    // The half-unit inset centres the one-unit outline on pixel centres at ratio 1, so it is not
    // cut off at the image edge.
    p.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), 3, 3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(0, 0, kWidth, kHeight), Qt::AlignCenter, label);
    return image;
}

}  // namespace vg
