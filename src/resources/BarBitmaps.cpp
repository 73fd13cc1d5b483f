#include "resources/BarBitmaps.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "resources/BitmapCanvas.h"
#include "resources/Bitmaps.h"

namespace vg {

namespace {

using namespace bitmap;

constexpr int kButtonWidth = 46;
constexpr int kButtonHeight = 18;

QImage ButtonFace(const QString& label, bool pressed, qreal ratio) {
    QImage image = Blank(kButtonWidth, kButtonHeight, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(kFaceBorder, 1));
    p.setBrush(pressed ? kPressedFace : QColor(Qt::white));
    // The border pen is centred on its path, so the half-pixel inset puts it on whole pixels: 0.5
    // to 45.5 across fills columns 0 and 45. Without it the border would blur and lose its outer
    // half.
    p.drawRoundedRect(QRectF(0.5, 0.5, kButtonWidth - 1, kButtonHeight - 1), 3, 3);
    p.setPen(kInk);
    p.setFont(PixelFont(11, true));
    // A pressed face shows its text one pixel down and right, as a pushed button does.
    const int shift = pressed ? 1 : 0;
    p.drawText(QRect(shift, shift, kButtonWidth, kButtonHeight), Qt::AlignCenter, label);
    return image;
}

// The search box's logo: a small "V" badge beside "Guide".
QImage BarLogo(qreal ratio) {
    QImage image = Blank(40, 13, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawMark(p, QRectF(0, 0, 13, 13), 2.5, 3.5, 1.6, kInk);
    p.setPen(kInk);
    p.setFont(PixelFont(9, true));
    p.drawText(QRect(13, 0, 27, 13), Qt::AlignCenter, QStringLiteral("Guide"));
    return image;
}

// The "Jump to:" arrow: the list it opens rises above the bar.
QImage JumpArrow(qreal ratio) {
    QImage image = Blank(12, 12, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // Runs clockwise from the tip; head and shaft are both centred on x 6.
    arrow.moveTo(6, 1);
    arrow.lineTo(11, 7);
    arrow.lineTo(8, 7);
    arrow.lineTo(8, 11);
    arrow.lineTo(4, 11);
    arrow.lineTo(4, 7);
    arrow.lineTo(1, 7);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(arrow);
    return image;
}

}  // namespace

QImage BarBitmap(int id, qreal ratio) {
    switch (id) {
        case kBmpSaveButton:
        case kBmpSaveButtonPressed:
            return ButtonFace(QStringLiteral("Save"), id == kBmpSaveButtonPressed, ratio);
        case kBmpDeleteButton:
        case kBmpDeleteButtonPressed:
            return ButtonFace(QStringLiteral("Delete"), id == kBmpDeleteButtonPressed, ratio);
        case kBmpAddButton:
        case kBmpAddButtonPressed:
            return ButtonFace(QStringLiteral("Add"), id == kBmpAddButtonPressed, ratio);
        case kBmpCancelButton:
        case kBmpCancelButtonPressed:
            return ButtonFace(QStringLiteral("Cancel"), id == kBmpCancelButtonPressed, ratio);
        case kBmpBarLogo:
            return BarLogo(ratio);
        case kBmpJumpArrow:
            return JumpArrow(ratio);
        default:
            return {};
    }
}

}  // namespace vg
