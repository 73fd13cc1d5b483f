#include "journeys/StepRunner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace vg::test {

namespace {
constexpr int kTurnMs = 10;
// How long a step may wait for a window to take its input.
constexpr int kStepWaitMs = 5000;
}  // namespace

StepRunner::StepRunner(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {}

void StepRunner::Run() {
    sinceLastStep_.start();
    QTimer::singleShot(0, &context_, [this] { Turn(); });
    // The turns themselves end a wait that lasts too long; this only waits for them.
    while (!Finished()) QTest::qWait(kTurnMs);
}

void StepRunner::Turn() {
    if (Finished()) return;
    QTimer::singleShot(kTurnMs, &context_, [this] { Turn(); });
    if (gaveUp_ || sinceLastStep_.elapsed() > kStepWaitMs) {
        GiveUp();
    } else if (NextMayRun()) {
        RunNext();
    }
}

bool StepRunner::NextMayRun() const {
    if (next_ == steps_.size()) return false;
    QWindow* modal = QGuiApplication::modalWindow();
    // While a step runs, the next one only begins in a modal window that step has opened.
    if (!openIn_.empty() && (!modal || modal == openIn_.back())) return false;
    return !modal || QGuiApplication::focusWindow() == modal;
}

void StepRunner::RunNext() {
    const std::size_t step = next_++;
    openIn_.push_back(QGuiApplication::modalWindow());
    sinceLastStep_.restart();
    steps_[step]();
    openIn_.pop_back();
    sinceLastStep_.restart();
}

void StepRunner::GiveUp() {
    if (!gaveUp_) {
        gaveUp_ = true;
        if (next_ < steps_.size())
            ADD_FAILURE() << "step " << next_ + 1 << " of " << steps_.size()
                          << " found no window taking input after " << kStepWaitMs << " ms";
        else
            ADD_FAILURE() << "the last step left a modal window open for " << kStepWaitMs << " ms";
        next_ = steps_.size();
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else if (modal)
        modal->close();
}

}  // namespace vg::test
