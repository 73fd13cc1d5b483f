#pragma once

#include <QObject>

class QWidget;

namespace vg {

// The mouse's back and forward buttons (the side buttons of a desktop mouse) as the back and
// forward commands, wherever in the window they are pressed. They are taken from the window
// before any view sees them, so that no view reads them as a tap, a drag or a long press.
class NavigationButtons : public QObject {
    Q_OBJECT
  public:
    explicit NavigationButtons(QWidget* window);

  signals:
    void commandTriggered(int command);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
};

}  // namespace vg
