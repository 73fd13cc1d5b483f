#include "resources/MenuDefinition.h"

namespace vg {

namespace {
// The array size is fixed by the count: an extra row does not compile, while a forgotten one would
// become all zeros, and popup 0 means the main menu.
constexpr MenuBarButtonDefinition kButtons[kMenuBarButtonCount] = {
    {0, kCmdMainMenu, 0}, {1, kCmdBack, -1},  {2, kCmdHistoryList, -1}, {3, kCmdForward, -1},
    {4, kCmdHome, -1},    {5, kCmdIndex, -1}, {6, kCmdNotesMenu, 1},    {7, kCmdBookmarksMenu, 2},
    {8, kCmdKey, -1},     {9, kCmdExit, -1},
};

constexpr MenuItemDefinition kMainMenu[] = {
    {kCmdHome, "Vantrel Guide Home"},
    {kCmdSearch, "Search All Pages"},
    {0, {}},
    {kCmdAbout, "About"},
    {kCmdAboutMaker, "About ZELMOR, Inc."},
    {kCmdLegitimacyNotice, "Legitimacy Notice"},
    {0, {}},
    {kCmdFontLarge, "LARGE font"},
    {kCmdFontMedium, "Medium font"},
    {kCmdFontSmall, "small font"},
};
constexpr MenuItemDefinition kNotesMenu[] = {
    {kCmdAddNote, "- Add/Edit Note"},
    {kCmdViewNotes, "- View Notes"},
};
constexpr MenuItemDefinition kBookmarksMenu[] = {
    {kCmdAddBookmark, "- Add Bookmark"},
    {kCmdViewBookmarks, "- View Bookmarks"},
};
}  // namespace

std::span<const MenuBarButtonDefinition> MenuBarButtons() {
    return kButtons;
}

std::span<const MenuItemDefinition> MenuPopup(int popup) {
    switch (popup) {
        case 0:
            return kMainMenu;
        case 1:
            return kNotesMenu;
        case 2:
            return kBookmarksMenu;
        default:
            // The -1 of a plain button ends here and gives an empty span.
            return {};
    }
}

}  // namespace vg
