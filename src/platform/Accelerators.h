#pragma once

#include <QObject>
#include <span>

class QWidget;

namespace vg {

// Not a menu command: the key that opens or closes the on-screen keyboard, which the
// handheld's input-panel button did.
inline constexpr int kCmdInputPanel = -1;
// Nor are the keys of the desktop window itself: full screen, and the window scale one step up,
// one step down or back to 1.
inline constexpr int kCmdFullScreen = -2;
inline constexpr int kCmdScaleUp = -3;
inline constexpr int kCmdScaleDown = -4;
inline constexpr int kCmdScaleReset = -5;

// One entry of the accelerator table: its keys in Qt's portable text ("Ctrl+Q", several
// separated by "; "), the command they send and what that does, for the help.
struct Accelerator {
    const char* keys;
    int command;
    const char* does;
};

// The keys a desktop user would guess for the menu and menu-bar commands.
std::span<const Accelerator> AcceleratorTable();

// Sends the commands of the accelerator table when their keys are pressed anywhere in the
// window while it is active.
class Accelerators : public QObject {
    Q_OBJECT
  public:
    explicit Accelerators(QWidget* window);

  signals:
    void commandTriggered(int command);
};

}  // namespace vg
