#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace vg {

// A bitmap the build drew ahead (vg_render_bitmaps, from DrawBitmap), so that showing it costs
// a copy of its pixels instead of drawing it.
struct PrerenderedBitmap {
    int id;
    qreal ratio;  // device pixels to each logical one
    int width;    // in device pixels
    int height;
    QImage::Format format;        // a 32-bit format
    const std::uint32_t* pixels;  // rows top to bottom, without padding
};

// Every bitmap the build drew ahead, at the ratios it drew them at.
std::span<const PrerenderedBitmap> PrerenderedBitmaps();

}  // namespace vg
