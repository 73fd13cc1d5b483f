#pragma once

#include <QRect>
#include <QString>
#include <functional>

#include "database/ContentDatabase.h"
#include "pages/PageDirectory.h"
#include "platform/ProgramPaths.h"
#include "userdata/Settings.h"
#include "views/common/SharedFonts.h"

class QWidget;

namespace vg {

class InputPanel;
class MenuBar;
class Navigator;

// How far start-up has come: the intro screen shows, the views are being created, all exist.
enum StartupStage : int {
    kStageIntro = 0,
    kStageCreatingViews = 1,
    kStageViewsReady = 2,
};

// The program-wide values every part shares. Made once by main (or by a test on a temp dir)
// and handed to constructors by reference.
class Program {
  public:
    explicit Program(ProgramPaths programPaths) : paths(std::move(programPaths)) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    ProgramPaths paths;
    ContentDatabase database;
    PageDirectory pages;
    SharedFonts fonts;
    Settings settings;

    // The rectangle every view fills: the main window above the menu bar, or above the input
    // panel while it is open. The main window itself keeps its size.
    QRect viewRect;
    int startupStage = kStageIntro;
    // While the note editor is open every command is ignored.
    bool noteEditing = false;

    // Shows a message box and returns the button chosen; empty means the standard modal box.
    // Runs without a screen (and tests) answer here instead.
    std::function<int(const QString& text, const QString& caption, unsigned style)> showMessage;

    // Parts of the main window, set as they come into being; null in tests without them.
    QWidget* mainWindow = nullptr;
    MenuBar* menuBar = nullptr;
    InputPanel* inputPanel = nullptr;
    Navigator* navigator = nullptr;
};

}  // namespace vg
