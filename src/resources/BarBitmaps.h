#pragma once

#include <QImage>

namespace vg {

// The bitmaps of the bottom bar: the Delete, Add, Save and Cancel button faces (46 x 18, normal
// and pressed), the search logo (40 x 13) and the jump list's upward arrow (12 x 12). A null
// image for any other number.
QImage BarBitmap(int id, qreal ratio);

}  // namespace vg
