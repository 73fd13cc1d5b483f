#pragma once

#include <QRect>
#include <QString>
#include <functional>

#include "database/ContentDatabase.h"
#include "pages/PageDirectory.h"
#include "platform/ProgramPaths.h"
#include "userdata/RecordStore.h"
#include "userdata/Settings.h"
#include "views/common/SharedFonts.h"

namespace vg {

// The program-wide values views read: the content, the shared fonts, the display settings and
// the rectangle every view fills. The reader's program context is one; a view test builds its
// own on a temp dir.
class ViewContext {
  public:
    explicit ViewContext(ProgramPaths programPaths) : paths(std::move(programPaths)) {}
    ViewContext(const ViewContext&) = delete;
    ViewContext& operator=(const ViewContext&) = delete;

    ProgramPaths paths;
    ContentDatabase database;
    PageDirectory pages;
    SharedFonts fonts;
    Settings settings;

    // The rectangle every view fills: the main window above the menu bar, or above the input
    // panel while it is open. The main window itself keeps its size.
    QRect viewRect;

    // How the user's bookmarks and notes are opened: read-only for a run (a screenshot) that
    // may go on beside a reader using the same files.
    RecordStore::Access userDataAccess = RecordStore::Access::ReadWrite;

    // Shows a message box and returns the button chosen; empty means the standard modal box.
    // Runs without a screen (and tests) answer here instead.
    std::function<int(const QString& text, const QString& caption, unsigned style)> showMessage;
};

}  // namespace vg
