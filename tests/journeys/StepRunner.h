#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <cstddef>
#include <functional>
#include <vector>

class QWindow;

namespace vg::test {

// Runs a journey's steps one after the other from the event loop. Each turn comes from a timer
// of its own, so that while a step waits inside a modal window's event loop the turns still
// come and the next step reaches that window once the window system has given it the focus.
// A step that waits longer than a few seconds for that fails the test; the modal windows are
// then closed so that the waiting steps return and the test can end.
class StepRunner {
  public:
    explicit StepRunner(std::vector<std::function<void()>> steps);
    void Run();

  private:
    void Turn();
    bool NextMayRun() const;
    void RunNext();
    void GiveUp();
    bool Finished() const { return next_ == steps_.size() && openIn_.empty(); }

    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    // For each step still running, innermost last: the modal window it began in, or null. A step
    // that has since opened another waits inside it.
    std::vector<QWindow*> openIn_;
    QElapsedTimer sinceLastStep_;
    bool gaveUp_ = false;
    QObject context_;
};

}  // namespace vg::test
