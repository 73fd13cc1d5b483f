#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;
struct sockaddr_un;

namespace vg {

// One reader per user: the first start listens on a local socket in the user's private runtime
// directory, named after the window class and title; a later start connects to ask for the
// window and ends. Starts at the same moment take turns on a lock file beside the socket.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only instance (it now listens); false when another one runs and
    // has been asked to raise its window.
    bool BecomePrimary();

    static QString DefaultName(const QString& windowClass, const QString& title);

  signals:
    void raiseRequested();

  private:
    bool Listen(const sockaddr_un& address);
    void AcceptRequests();

    QString path_;
    int listener_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vg
