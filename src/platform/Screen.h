#pragma once

#include <QRect>

namespace vg {

// The handheld's screen as the reader lays it out: a 240 x 294 main window whose lowest 26
// pixels are the menu bar; the input panel, when open, covers the 80 pixels above the menu bar.
inline constexpr int kScreenWidth = 240;
inline constexpr int kMainWindowHeight = 294;
inline constexpr int kMenuBarHeight = 26;
inline constexpr int kViewAreaHeight = kMainWindowHeight - kMenuBarHeight;  // 268
inline constexpr int kInputPanelHeight = 80;

inline QRect ViewArea() {
    return {0, 0, kScreenWidth, kViewAreaHeight};
}

}  // namespace vg
