#pragma once

#include <QImage>

namespace vg {

// The 5 x 5 mark in the lower right corner of a clipped header or cell of the cross-reference
// grid: a black triangle over the lower right half, on the band's colour.
inline constexpr int kGridMarkerSize = 5;

QImage DrawGridMarker(const QColor& background, qreal ratio);

}  // namespace vg
