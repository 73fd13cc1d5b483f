#pragma once

#include <QPixmap>

namespace vg {

// Bitmap and icon resources by number, drawn by the program itself at their fixed sizes in
// logical pixels, at the screens' device pixel ratio.
enum BitmapId : int {
    kIconApplication = 101,
    kBmpMenuBarButtons = 104,  // ten 16 x 16 images side by side
    kBmpDivider = 123,         // 240 x 15: a drag mark and three preset buttons at the right
    kBmpHomePicture = 164,     // 240 x 268
    kBmpSaveButton = 263,      // 46 x 18 bottom-bar button faces from here on
    kBmpSaveButtonPressed = 264,
    kBmpDualListStrip = 269,     // 240 x 15; it and the divider span wider views (LoadStrip)
    kBmpGridMarkerYellow = 276,  // 5 x 5 marks of clipped grid texts
    kBmpGridMarkerBlue = 277,
    kBmpBarLogo = 278,  // 40 x 13
    kBmpDeleteButtonPressed = 279,
    kBmpDeleteButton = 280,
    kBmpAddButtonPressed = 281,
    kBmpAddButton = 282,
    kBmpCancelButton = 283,
    kBmpCancelButtonPressed = 284,
    kBmpJumpArrow = 338,          // 12 x 12, an upward arrow
    kBmpDialogSavePressed = 341,  // 90 x 18 Add Bookmark dialog button faces from here on
    kBmpDialogCancel = 342,
    kBmpDialogCancelPressed = 343,
    kBmpDialogSave = 344,
    kBmpMenuBarDisabled = 347,
};

inline constexpr int kMenuBarImageSize = 16;

// A null pixmap for a number the program has no bitmap for. Needs a running QGuiApplication.
QPixmap LoadBitmap(int id);

// A strip bitmap (StripBitmaps.h) as wide as the view shows it: the bitmap itself at the
// handheld's width, drawn for the width otherwise.
QPixmap LoadStrip(int id, int width);

}  // namespace vg
