#include "resources/BitmapDrawing.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "resources/BarBitmaps.h"
#include "resources/BitmapCanvas.h"
#include "resources/Bitmaps.h"
#include "resources/DialogButtons.h"
#include "resources/GridMarkers.h"
#include "resources/HomeButtons.h"
#include "resources/StripBitmaps.h"

namespace vg {

namespace {

using namespace bitmap;

// One 16 x 16 menu-bar image, drawn in `ink` with its top left at (x, 0).
void DrawMenuBarImage(QPainter& p, int index, int x, const QColor& ink) {
    p.save();
    p.translate(x, 0);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (index) {
        case 0: {  // main menu: the handbook's "V" on a filled square
            DrawMark(p, QRectF(1, 1, 14, 14), 2.5, 3.5, 2.0, ink);
            break;
        }
        case 1:    // back
        case 3: {  // forward
            QPainterPath arrow;
            arrow.moveTo(2, 8);
            arrow.lineTo(8, 2.5);
            arrow.lineTo(8, 5.5);
            arrow.lineTo(14, 5.5);
            arrow.lineTo(14, 10.5);
            arrow.lineTo(8, 10.5);
            arrow.lineTo(8, 13.5);
            arrow.closeSubpath();
            if (index == 3) {
                p.translate(16, 0);
                p.scale(-1, 1);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(arrow);
            break;
        }
        case 2: {  // history list: a clock
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.drawPolyline(QPolygonF({QPointF(8, 4), QPointF(8, 8), QPointF(11, 10)}));
            break;
        }
        case 4: {  // home: a house
            QPainterPath house;
            house.moveTo(1.5, 8);
            house.lineTo(8, 1.5);
            house.lineTo(14.5, 8);
            p.drawPath(house);
            p.drawPolyline(QPolygonF(
                {QPointF(3.5, 7), QPointF(3.5, 14.5), QPointF(12.5, 14.5), QPointF(12.5, 7)}));
            p.setBrush(ink);
            p.drawRect(QRectF(6.5, 10, 3, 4.5));
            break;
        }
        case 5: {  // index: a magnifier
            p.setPen(QPen(ink, 1.8));
            p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
            p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
            break;
        }
        case 6: {  // notes: a sheet with lines
            p.drawRect(QRectF(2.5, 1.5, 11, 13));
            p.setPen(QPen(ink, 1.0));
            for (int y = 5; y <= 11; y += 3)
                p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
            break;
        }
        case 7: {  // bookmarks: a ribbon
            QPainterPath ribbon;
            ribbon.moveTo(4, 1.5);
            ribbon.lineTo(12, 1.5);
            ribbon.lineTo(12, 14.5);
            ribbon.lineTo(8, 10.5);
            ribbon.lineTo(4, 14.5);
            ribbon.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(ribbon);
            break;
        }
        case 8: {  // key of abbreviations: "ab" over a rule
            p.setFont(PixelFont(10, true));
            p.drawText(QRectF(0, 0, 16, 12), Qt::AlignCenter, QStringLiteral("ab"));
            p.drawLine(QPointF(2, 13.5), QPointF(14, 13.5));
            break;
        }
        default: {  // exit: a cross in a circle
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
            p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
            break;
        }
    }
    p.restore();
}

QImage MenuBarStrip(const QColor& ink, qreal ratio) {
    QImage image = Blank(10 * kMenuBarImageSize, kMenuBarImageSize, ratio);
    QPainter p(&image);
    for (int i = 0; i < 10; ++i) DrawMenuBarImage(p, i, i * kMenuBarImageSize, ink);
    return image;
}

QImage ApplicationIcon(qreal ratio) {
    QImage image = Blank(32, 32, ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawMark(p, QRectF(1, 1, 30, 30), 6, 7, 4, kBanner);
    return image;
}

QRect HomeButtonRect(int index) {
    const HomeButtonPlace place = HomeButtonPlaceOf(index);
    return {place.x, place.y, place.width, place.height};
}

QImage HomePicture(qreal ratio) {
    QImage image = Blank(240, 268, ratio, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Title banner: a tap on it (13 ... 174, 10 ... 108) opens the credits.
    QLinearGradient sky(0, 10, 0, 108);
    sky.setColorAt(0, QColor(0x2f, 0x6b, 0xc4));
    sky.setColorAt(1, QColor(0x12, 0x37, 0x78));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(13, 10, 162, 99), 8, 8);
    p.setPen(Qt::white);
    p.setFont(PixelFont(13));
    p.drawText(QRect(13, 18, 162, 16), Qt::AlignCenter, QStringLiteral("The"));
    p.setFont(PixelFont(21, true));
    p.drawText(QRect(13, 34, 162, 28), Qt::AlignCenter, QStringLiteral("Vantrel Guide"));
    p.setFont(PixelFont(12));
    p.drawText(QRect(13, 62, 162, 16), Qt::AlignCenter, QStringLiteral("to Antimicrobial Therapy"));
    p.setPen(QColor(0xff, 0xd8, 0x60));
    p.setFont(PixelFont(15, true));
    p.drawText(QRect(13, 82, 162, 20), Qt::AlignCenter, QStringLiteral("2006"));

    // A capsule beside the banner.
    p.save();
    p.translate(208, 58);
    p.rotate(-40);
    p.setPen(QPen(kBanner, 1.5));
    p.setBrush(QColor(0xe8, 0xf1, 0xfc));
    p.drawRoundedRect(QRectF(-26, -10, 52, 20), 10, 10);
    p.setBrush(QColor(0x2f, 0x6b, 0xc4));
    QPainterPath half;
    half.addRoundedRect(QRectF(-26, -10, 52, 20), 10, 10);
    p.setClipRect(QRectF(0, -11, 27, 22));
    p.drawPath(half);
    p.restore();

    // Tab strip with the quick-reference button's place.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xdd, 0xe7, 0xf5));
    p.drawRect(QRect(0, 122, 240, 32));
    p.setPen(QPen(kFaceBorder, 1));
    p.drawLine(QPointF(0, 122.5), QPointF(240, 122.5));
    p.setPen(kInk);
    p.setFont(PixelFont(13, true));
    p.drawText(QRect(10, 129, 88, 20), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Index A-Z"));

    // Letter grid frame.
    p.setPen(QPen(kFaceBorder, 1));
    p.setBrush(QColor(0xf4, 0xf8, 0xfd));
    p.drawRoundedRect(QRectF(5.5, 154.5, 229, 94), 4, 4);

    // Bottom line.
    p.setPen(QPen(kBanner, 2));
    p.drawLine(QPointF(0, 266), QPointF(240, 266));
    return image;
}

QImage HomeButtonFace(int index, bool pressed, qreal ratio) {
    const QRect place = HomeButtonRect(index);
    const QRect face(0, 0, place.width(), place.height());
    QImage image = Blank(place.width(), place.height(), ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFaceBorder, 1));
    p.setBrush(pressed ? kPressedFace : QColor(Qt::white));
    p.drawRoundedRect(QRectF(0.5, 0.5, place.width() - 1, place.height() - 1), 3, 3);
    p.setPen(kInk);
    if (index == kQuickReferenceIndex) {
        p.setFont(PixelFont(12, true));
        p.drawText(face, Qt::AlignCenter, QStringLiteral("Quick Reference"));
    } else {
        p.setFont(PixelFont(14, true));
        p.drawText(face, Qt::AlignCenter, QString(QChar('A' + index)));
    }
    return image;
}

}  // namespace

QImage DrawBitmap(int id, qreal ratio) {
    switch (id) {
        case kIconApplication:
            return ApplicationIcon(ratio);
        case kBmpMenuBarButtons:
            return MenuBarStrip(kInk, ratio);
        case kBmpMenuBarDisabled:
            return MenuBarStrip(kDisabledInk, ratio);
        case kBmpHomePicture:
            return HomePicture(ratio);
        case kBmpDivider:
        case kBmpDualListStrip:
            return DrawStrip(id, kStripLaidOutWidth, ratio);
        case kBmpDialogSave:
        case kBmpDialogSavePressed:
        case kBmpDialogCancel:
        case kBmpDialogCancelPressed:
            return DialogButtonFace(id, ratio);
        case kBmpGridMarkerYellow:
            return DrawGridMarker(QColor(0xFF, 0xFF, 0xA4), ratio);
        case kBmpGridMarkerBlue:
            return DrawGridMarker(QColor(0x99, 0xCC, 0xFF), ratio);
        case kBmpSaveButton:
        case kBmpSaveButtonPressed:
        case kBmpBarLogo:
        case kBmpDeleteButtonPressed:
        case kBmpDeleteButton:
        case kBmpAddButtonPressed:
        case kBmpAddButton:
        case kBmpCancelButton:
        case kBmpCancelButtonPressed:
        case kBmpJumpArrow:
            return BarBitmap(id, ratio);
        default:
            break;
    }
    int index = 0;
    bool pressed = false;
    if (HomeButtonOfFace(id, index, pressed)) return HomeButtonFace(index, pressed, ratio);
    return {};
}

}  // namespace vg
