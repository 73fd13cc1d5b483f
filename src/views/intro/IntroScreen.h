#pragma once

#include <QBasicTimer>

#include "views/common/FixedForm.h"
#include "views/common/ViewWindow.h"

namespace vg {

// Covers the moment in which the other views are created: the home picture without its
// buttons, and half a second later the rest of start-up.
class IntroScreen : public ViewWindow {
    Q_OBJECT
  public:
    static constexpr int kTimerPeriodMs = 500;
    static constexpr int kPictureId = 1;

    IntroScreen(const ViewContext& context, QWidget* parent);

    // Showing starts the timer; hiding stops it.
    void Show(int command) override;
    // A window resized while the intro screen shows: the picture is centred again, and the
    // timer runs on as it was.
    void Refit() override;
    bool TimerActive() const { return timer_.isActive(); }

  signals:
    // The timer ticked while the intro screen shows: time for the rest of start-up.
    void timeUp();

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    void LayOut();

    QBasicTimer timer_;
    // The picture, centred in the view as on the home page.
    FixedForm picture_;
};

}  // namespace vg
