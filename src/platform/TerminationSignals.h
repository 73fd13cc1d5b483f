#pragma once

#include <QObject>

class QSocketNotifier;

namespace vg {

// Turns SIGTERM, SIGINT and SIGHUP (logout, Ctrl+C, kill) into a Qt signal, so the reader
// ends in order and keeps its history and settings instead of dying mid-run.
class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

  signals:
    void terminationRequested();

  private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vg
