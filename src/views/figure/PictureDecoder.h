#pragma once

#include <QImage>
#include <string_view>

namespace vg {

// Turns an image file held in memory (PNG, JPEG, BMP, or a GIF's first frame) into a picture in
// 24-bit colour, transparent parts on white. It is kept as Qt's RGB32 (each pixel a 32-bit word,
// its top byte unused): most decoders give that format already, and the painter draws it fastest. A
// file of another format, one whose size cannot be read or is larger than the image store allows
// either way, and one that does not decode give a null image. The size is read from the file's
// header before any pixel is decoded.
QImage DecodePicture(std::string_view file);

}  // namespace vg
