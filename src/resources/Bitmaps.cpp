#include "resources/Bitmaps.h"

#include <QGuiApplication>
#include <QPixmapCache>

#include "resources/BitmapDrawing.h"
#include "resources/PrerenderedBitmaps.h"
#include "resources/StripBitmaps.h"

namespace vg {

namespace {

// The build's copy of the bitmap at that ratio; a null image if it drew none.
QImage Prerendered(int id, qreal ratio) {
    for (const PrerenderedBitmap& bitmap : PrerenderedBitmaps()) {
        if (bitmap.id != id || bitmap.ratio != ratio) continue;
        QImage image(reinterpret_cast<const uchar*>(bitmap.pixels), bitmap.width, bitmap.height,
                     bitmap.width * 4, bitmap.format);
        image.setDevicePixelRatio(ratio);
        return image;
    }
    return {};
}

}  // namespace

QPixmap LoadBitmap(int id) {
    // At the highest device pixel ratio of the screens (Qt's scale factor included), so no
    // bitmap is an enlarged small one; made once per run, like a resource loaded from the
    // program file: copied from the build's pixels at the common ratios, drawn at the others.
    const qreal ratio = qGuiApp->devicePixelRatio();
    const QString key = QStringLiteral("vg-bitmap-%1@%2").arg(id).arg(ratio);
    QPixmap bitmap;
    if (QPixmapCache::find(key, &bitmap)) return bitmap;
    QImage image = Prerendered(id, ratio);
    bitmap = QPixmap::fromImage(image.isNull() ? DrawBitmap(id, ratio) : image);
    if (!bitmap.isNull()) QPixmapCache::insert(key, bitmap);
    return bitmap;
}

QPixmap LoadStrip(int id, int width) {
    if (width <= kStripLaidOutWidth) return LoadBitmap(id);
    // Drawn once for each width the window takes, and kept while a resize comes back to it.
    const qreal ratio = qGuiApp->devicePixelRatio();
    const QString key = QStringLiteral("vg-strip-%1-%2@%3").arg(id).arg(width).arg(ratio);
    QPixmap strip;
    if (QPixmapCache::find(key, &strip)) return strip;
    strip = QPixmap::fromImage(DrawStrip(id, width, ratio));
    if (!strip.isNull()) QPixmapCache::insert(key, strip);
    return strip;
}

}  // namespace vg
