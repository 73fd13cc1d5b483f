#pragma once

#include <QImage>
#include <string_view>

namespace vg {

// Turns an image file held in memory (PNG, JPEG, BMP, or a GIF's first frame) into a 24-bit
// picture, transparent parts on white. A file of another format, one whose size cannot be read
// or is larger than the image store allows either way, and one that does not decode give a null
// image. The size is read from the file's header before any pixel is decoded.
QImage DecodePicture(std::string_view file);

}  // namespace vg
