#pragma once

#include <QObject>
#include <chrono>

class QSocketNotifier;

namespace vg {

// Turns SIGTERM, SIGINT and SIGHUP (logout, Ctrl+C, kill) into a Qt signal, so the reader
// ends in order and keeps its history and settings instead of dying mid-run. The event loop
// may not answer: a read can block (a FIFO where a file was expected) or a dialog can hold the
// close back. So the first such signal also starts a grace period, after which the process
// ends by that signal, as if it had never been caught.
class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::seconds kDefaultGrace{5};

    explicit TerminationSignals(std::chrono::seconds grace = kDefaultGrace,
                                QObject* parent = nullptr);
    ~TerminationSignals() override;

  signals:
    void terminationRequested();

  private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vg
