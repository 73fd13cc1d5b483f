#pragma once

#include <QImage>

namespace vg {

// Every bitmap number (Bitmaps.h) lies below this.
inline constexpr int kBitmapIdEnd = 1000;

// The bitmap of that number as the program draws it, with `ratio` device pixels to each
// logical one; a null image for a number without a bitmap. The build renders the common
// ratios ahead with this same code (PrerenderedBitmaps.h), so a start draws nothing.
QImage DrawBitmap(int id, qreal ratio);

}  // namespace vg
