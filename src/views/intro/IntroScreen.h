#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace vg {

class Program;

// Covers the moment in which the other views are created: the home picture without its
// buttons, and half a second later the rest of start-up.
class IntroScreen : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kTimerPeriodMs = 500;
    static constexpr int kPictureId = 1;

    IntroScreen(Program& program, QWidget* parent);

    void Show(int command);
    bool TimerActive() const { return timer_.isActive(); }

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    Program& program_;
    QBasicTimer timer_;
};

}  // namespace vg
