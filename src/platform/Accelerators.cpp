#include "platform/Accelerators.h"

#include <QAction>
#include <QWidget>

#include "resources/MenuDefinition.h"

namespace vg {

namespace {
constexpr Accelerator kTable[] = {
    {"Alt+Left", kCmdBack, "back"},
    {"Alt+Right", kCmdForward, "forward"},
    {"Alt+Home", kCmdHome, "home page"},
    {"Ctrl+H", kCmdHistoryList, "history list (open or close)"},
    {"Ctrl+F", kCmdIndex, "index"},
    {"Ctrl+Shift+F", kCmdSearch, "search all pages"},
    {"Ctrl+K", kCmdKey, "key of abbreviations"},
    {"Ctrl+D", kCmdAddBookmark, "add a bookmark"},
    {"Ctrl+B", kCmdViewBookmarks, "bookmarks"},
    {"Ctrl+N", kCmdAddNote, "add or edit a note"},
    {"Ctrl+Shift+N", kCmdViewNotes, "notes"},
    {"Ctrl++; Ctrl+=", kCmdFontLarge, "large font"},
    {"Ctrl+0", kCmdFontMedium, "medium font"},
    {"Ctrl+-", kCmdFontSmall, "small font"},
    {"F1", kCmdAbout, "about"},
    {"F10", kCmdMainMenu, "main menu"},
    {"Ctrl+Shift+K", kCmdInputPanel, "on-screen keyboard (open or close)"},
    {"F11", kCmdFullScreen, "full screen (on or off)"},
    {"Ctrl+Alt++; Ctrl+Alt+=", kCmdScaleUp, "window scale one step larger"},
    {"Ctrl+Alt+-", kCmdScaleDown, "window scale one step smaller"},
    {"Ctrl+Alt+0", kCmdScaleReset, "window scale 1"},
    {"Ctrl+Q", kCmdExit, "exit (after the exit question)"},
};
}  // namespace

// The span points at static data and stays valid for the whole run.
std::span<const Accelerator> AcceleratorTable() {
    return kTable;
}

Accelerators::Accelerators(QWidget* window) : QObject(window) {
    for (const Accelerator& accelerator : kTable) {
        auto* action = new QAction(window);
        // One entry may hold several keys: "Ctrl++; Ctrl+=" becomes two shortcuts of the same
        // action.
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(accelerator.keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
        // Copied so that the closure keeps the number itself.
        const int command = accelerator.command;
        connect(action, &QAction::triggered, this,
                [this, command] { emit commandTriggered(command); });
    }
}

}  // namespace vg
