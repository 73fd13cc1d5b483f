#include "views/figure/PictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>

#include "userdata/ImageStore.h"

namespace vg {

namespace {
bool IsFigureFormat(const QByteArray& format) {
    return format == "png" || format == "jpeg" || format == "gif" || format == "bmp";
}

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
    // In place where the format allows, so that no second picture is allocated.
    picture.convertTo(QImage::Format_RGB888);
    return picture;
}

}  // namespace vg
