/*
 * Recognises an image by its first bytes and reads the pixel size its header declares, without
 * decoding any pixels. InspectPicture picks a reader by signature; the reader checks that the
 * bytes it needs are present and takes the numbers out in that format's byte order. Both numbers
 * then go through Sized, which gives either a complete result or nothing. The functions share no
 * state.
 */
#include "authoring/PictureFile.h"

#include <cstdlib>

namespace vg {

namespace {

// The caller must have checked that offset + size lies within bytes, since the indexing does not,
// and size may be at most 4. The bytes 01 2C give 0x012C, or 300; the cast keeps a byte above 0x7F
// from being sign-extended over the higher bits.
std::uint32_t BigEndian(std::string_view bytes, std::size_t offset, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

std::uint32_t LittleEndian(std::string_view bytes, std::size_t offset, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// Takes 64-bit numbers so that an unsigned size such as 0x80000000 is still seen as too large
// before it is narrowed to int.
std::optional<PictureInfo> Sized(PictureFormat format, std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    return PictureInfo{format, static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureInfo> InspectPng(std::string_view file) {
    // Width and height end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then two 4-byte numbers. The size test must come first, as substr throws when it starts past
    // the end.
    if (file.size() < 24 || file.substr(12, 4) != "IHDR") return std::nullopt;
    return Sized(PictureFormat::kPng, BigEndian(file, 16, 4), BigEndian(file, 20, 4));
}

std::optional<PictureInfo> InspectGif(std::string_view file) {
    if (file.size() < 10) return std::nullopt;
    return Sized(PictureFormat::kGif, LittleEndian(file, 6, 2), LittleEndian(file, 8, 2));
}

// The size is in the first start-of-frame segment; the segments before it are skipped by
// their lengths.
std::optional<PictureInfo> InspectJpeg(std::string_view file) {
    // Skips the two-byte start-of-image marker; from here on, each round must begin on the 0xFF of
    // a marker.
    std::size_t position = 2;
    while (position + 4 <= file.size()) {
        if (static_cast<unsigned char>(file[position]) != 0xFF) return std::nullopt;
        unsigned marker = static_cast<unsigned char>(file[position + 1]);
        if (marker == 0xFF) {  // fill byte
            ++position;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a segment
            position += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
        std::size_t length = BigEndian(file, position + 2, 2);
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Counted from the marker, the precision byte is at 4, the height at 5 and the width
            // at 7, so 9 bytes are needed. The length counts itself: 2 + 1 + 2 + 2 = 7.
            if (position + 9 > file.size() || length < 7) return std::nullopt;
            return Sized(PictureFormat::kJpeg, BigEndian(file, position + 7, 2),
                         BigEndian(file, position + 5, 2));
        }
        if (length < 2) return std::nullopt;
        // The length includes its own two bytes but not the marker's two, so a segment of length
        // 16 at position 2 leads to position 20.
        position += 2 + length;
    }
    return std::nullopt;
}

std::optional<PictureInfo> InspectBmp(std::string_view file) {
    if (file.size() < 26) return std::nullopt;
    if (LittleEndian(file, 14, 4) == 12)  // the old core header: 16-bit sizes
        return Sized(PictureFormat::kBmp, LittleEndian(file, 18, 2), LittleEndian(file, 20, 2));
    // Signed; a negative height marks a top-down bitmap.
    auto width = static_cast<std::int32_t>(LittleEndian(file, 18, 4));
    // The absolute value is taken in 64 bits: -2147483648 becomes 2147483648, which Sized then
    // refuses, where a 32-bit negation would overflow.
    auto height = static_cast<std::int32_t>(LittleEndian(file, 22, 4));
    return Sized(PictureFormat::kBmp, width, std::llabs(static_cast<long long>(height)));
}

}  // namespace

std::optional<PictureInfo> InspectPicture(std::string_view file) {
    if (file.starts_with("\x89PNG\r\n\x1A\n")) return InspectPng(file);
    if (file.starts_with("GIF87a") || file.starts_with("GIF89a")) return InspectGif(file);
    if (file.starts_with("\xFF\xD8")) return InspectJpeg(file);
    if (file.starts_with("BM")) return InspectBmp(file);
    return std::nullopt;
}

const char* PictureFormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::kPng:
            return "PNG";
        case PictureFormat::kJpeg:
            return "JPEG";
        case PictureFormat::kGif:
            return "GIF";
        case PictureFormat::kBmp:
            return "BMP";
    }
    return "?";
}

const char* PictureExtension(PictureFormat format) {
    switch (format) {
        case PictureFormat::kPng:
            return ".png";
        case PictureFormat::kJpeg:
            return ".jpg";
        case PictureFormat::kGif:
            return ".gif";
        case PictureFormat::kBmp:
            return ".bmp";
    }
    return "";
}

}  // namespace vg
