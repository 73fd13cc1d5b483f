#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QShortcut;
class QWidget;

namespace vg {

// Escape closes a transient (a list, box or pop-up laid over a view) while it is on screen in
// the active window: `close` runs. The shortcut may be switched off where the transient shows
// without being open (a title strip).
QShortcut* CloseOnEscape(QWidget* transient, std::function<void()> close);

// The keyboard focus of a transient that takes it: the control that had the keys before it
// opened has them again once it closes.
class TransientFocus {
  public:
    // Remembers where the keys are and hands them to `control`.
    void Open(QWidget* control);
    // Hands the keys back when the transient still has them and the control that had them is
    // still on screen.
    void Close();

  private:
    QPointer<QWidget> control_;
    QPointer<QWidget> before_;
};

}  // namespace vg
