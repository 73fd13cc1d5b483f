#pragma once

#include <QImage>

namespace vg {

// The bitmaps of the bottom bar and the dual list: the Delete, Add, Save and Cancel button
// faces (46 x 18, normal and pressed), the search logo (40 x 13), the jump list's upward arrow
// (12 x 12) and the strip between the two lists (240 x 15). A null image for any other number.
QImage BarBitmap(int id, qreal ratio);

}  // namespace vg
