#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vg {

// The image file formats the figure view decodes.
enum class PictureFormat : std::uint8_t { kPng = 1, kJpeg = 2, kGif = 3, kBmp = 4 };

struct PictureInfo {
    PictureFormat format;
    int width;
    int height;
};

// The format and pixel size an image file declares; nothing when the bytes are not a PNG, JPEG,
// GIF or BMP file whose size can be read from its header.
std::optional<PictureInfo> InspectPicture(std::string_view file);

// "PNG", "JPEG", "GIF", "BMP".
const char* PictureFormatName(PictureFormat format);
// ".png", ".jpg", ".gif", ".bmp".
const char* PictureExtension(PictureFormat format);

}  // namespace vg
