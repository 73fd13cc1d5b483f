#pragma once

#include <QPixmap>

namespace vg {

// Bitmap and icon resources by number, drawn by the program itself at their fixed sizes in
// logical pixels, at the screens' device pixel ratio.
enum BitmapId : int {
    kIconApplication = 101,
    kBmpMenuBarButtons = 104,  // ten 16 x 16 images side by side
    kBmpHomePicture = 164,     // 240 x 268
    kBmpMenuBarDisabled = 347,
};

inline constexpr int kMenuBarImageSize = 16;

// A null pixmap for a number the program has no bitmap for. Needs a running QGuiApplication.
QPixmap LoadBitmap(int id);

}  // namespace vg
