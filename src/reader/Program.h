#pragma once

#include "views/common/ViewContext.h"

namespace vg {

class InputPanel;

// How far start-up has come: the intro screen shows, the views are being created, all exist.
enum StartupStage : int {
    kStageIntro = 0,
    kStageCreatingViews = 1,
    kStageViewsReady = 2,
};

// The program-wide values every part shares: what the views read, and what only the main window
// and the navigator use. Made once by main (or by a test on a temp dir) and handed to
// constructors by reference.
class Program : public ViewContext {
  public:
    explicit Program(ProgramPaths programPaths) : ViewContext(std::move(programPaths)) {}

    int startupStage = kStageIntro;
    // While the note editor is open every command is ignored.
    bool noteEditing = false;
    // The main window's input panel; null in tests without a main window.
    InputPanel* inputPanel = nullptr;
};

}  // namespace vg
