#pragma once

#include <span>
#include <string_view>

namespace vg {

// Command numbers of the menu and the menu bar.
enum Command : int {
    kCmdAccelerator = 1,
    kCmdMainMenu = 103,
    kCmdAbout = 110,
    kCmdHome = 115,
    kCmdFontSmall = 117,
    kCmdFontMedium = 118,
    kCmdFontLarge = 119,
    kCmdBack = 40001,
    kCmdHistoryList = 40002,
    kCmdForward = 40003,
    kCmdKey = 40004,
    kCmdExit = 40005,
    kCmdAboutMaker = 40006,
    kCmdBookmarksMenu = 40021,
    kCmdViewBookmarks = 40022,
    kCmdAddBookmark = 40023,
    kCmdIndex = 40024,
    kCmdNotesMenu = 40025,
    kCmdLegitimacyNotice = 40026,
    kCmdAddNote = 40027,
    kCmdViewNotes = 40028,
    kCmdSearch = 40029,
};

// One button of the menu bar (definition 105): its image in bitmap 104, its command, and the
// drop-down of menu 105 it opens (-1 for a plain button).
struct MenuBarButtonDefinition {
    int image;
    int command;
    int popup;
};

// One item of a drop-down; command 0 is a separator.
struct MenuItemDefinition {
    int command;
    std::string_view text;
};

inline constexpr int kMenuBarDefinition = 105;
inline constexpr int kMenuBarButtonCount = 10;

std::span<const MenuBarButtonDefinition> MenuBarButtons();
// Drop-down 0 (main menu), 1 (notes) or 2 (bookmarks) of menu 105.
std::span<const MenuItemDefinition> MenuPopup(int popup);

}  // namespace vg
