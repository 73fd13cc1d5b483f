#pragma once

#include <QRect>
#include <QSize>

namespace vg {

// The handheld's screen as the reader lays it out: a 240 x 294 main window whose lowest 26
// pixels are the menu bar; the input panel, when open, covers the 80 pixels above the menu bar.
// On a desktop the window may be larger, never smaller: the views and bars fill what it gives
// by the same rules.
inline constexpr int kScreenWidth = 240;
inline constexpr int kMainWindowHeight = 294;
inline constexpr int kMenuBarHeight = 26;
inline constexpr int kViewAreaHeight = kMainWindowHeight - kMenuBarHeight;  // 268
inline constexpr int kInputPanelHeight = 80;

inline constexpr QSize kHandheldWindowSize{kScreenWidth, kMainWindowHeight};

// The part of a main window's client area above the menu bar.
inline QRect ViewArea(QSize client) {
    return {0, 0, client.width(), client.height() - kMenuBarHeight};
}

// The view area of the handheld's window.
inline QRect ViewArea() {
    return ViewArea(kHandheldWindowSize);
}

// Where the input panel sits in a main window's client area, when open.
inline QRect InputPanelArea(QSize client) {
    return {0, ViewArea(client).height() - kInputPanelHeight, client.width(), kInputPanelHeight};
}

// Where the menu bar sits in a main window's client area.
inline QRect MenuBarArea(QSize client) {
    return {0, ViewArea(client).height(), client.width(), kMenuBarHeight};
}

}  // namespace vg
