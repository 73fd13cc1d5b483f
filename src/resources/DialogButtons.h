#pragma once

#include <QImage>

namespace vg {

// The 90 x 18 faces of the Add Bookmark dialog's owner-drawn Save and Cancel buttons; a null
// image for any other bitmap number.
QImage DialogButtonFace(int id, qreal ratio);

}  // namespace vg
