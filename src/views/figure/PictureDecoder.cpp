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
}  // namespace

QImage DecodePicture(std::string_view file) {
    QByteArray bytes = QByteArray::fromRawData(file.data(), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!IsFigureFormat(reader.format())) return {};
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > kMaxPictureSide ||
        size.height() > kMaxPictureSide)
        return {};
    const QImage decoded = reader.read();
    if (decoded.isNull()) return {};

    QImage picture(decoded.size(), QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, decoded);
    return picture;
}

}  // namespace vg
