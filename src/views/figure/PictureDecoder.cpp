#include "views/figure/PictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <cstdint>

#include "userdata/ImageStore.h"

namespace vg {

namespace {
bool IsFigureFormat(const QByteArray& format) {
    return format == "png" || format == "jpeg" || format == "gif" || format == "bmp";
}

// Qt's own conversion of a grey picture goes through a general pixel pipeline; a grey level
// becomes a colour with one multiplication.
QImage GreyToRgb32(const QImage& grey) {
    QImage colour(grey.size(), QImage::Format_RGB32);
    if (colour.isNull()) return colour;
    const int width = grey.width();
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* from = grey.constScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(colour.scanLine(y));
        for (int x = 0; x < width; ++x) to[x] = 0xff000000u | from[x] * 0x010101u;
    }
    return colour;
}

// Qt refuses pictures beyond its allocation limit (128 MB by default, about 32 megapixels).
// Every picture within the side limit decodes, even at 8 bytes a pixel (16-bit channels).
constexpr int kAllocationLimitMb =
    static_cast<int>(std::int64_t{kMaxPictureSide} * kMaxPictureSide * 8 / (1024 * 1024)) + 1;

bool WithinLimits(const QSize& size) {
    return size.isValid() && !size.isEmpty() && size.width() <= kMaxPictureSide &&
           size.height() <= kMaxPictureSide;
}
}  // namespace

QImage DecodePicture(std::string_view file) {
    QByteArray bytes = QByteArray::fromRawData(file.data(), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kAllocationLimitMb);
    if (!IsFigureFormat(reader.format())) return {};
    if (!WithinLimits(reader.size())) return {};
    QImage picture = reader.read();
    // The header's size is the first frame's for a GIF, whose picture takes the size of its
    // screen, so the decoded size is checked too.
    if (picture.isNull() || !WithinLimits(picture.size())) return {};
    if (picture.hasAlphaChannel()) {
        // The painter lays transparent parts over white fastest on its own 32-bit format.
        QImage canvas(picture.size(), QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter(&canvas).drawImage(0, 0, picture);
        picture = std::move(canvas);
    }
    if (picture.format() == QImage::Format_Grayscale8) return GreyToRgb32(picture);
    picture.convertTo(QImage::Format_RGB32);
    return picture;
}

}  // namespace vg
