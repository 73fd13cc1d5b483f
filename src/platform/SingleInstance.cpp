#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace vg {

namespace {
// The address of the socket file, or false when the path does not fit.
bool MakeAddress(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = path.toLocal8Bit();
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

// True when a reader listens at the address; the connection itself asks it to come forward.
bool AskToRaise(const sockaddr_un& address) {
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0) return false;
    // A full backlog (EAGAIN) still means a reader is there, only busy: never take its name.
    const bool running =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EAGAIN;
    ::close(probe);
    return running;
}

// Held while a start claims the name or asks the running reader, so that starts at the same
// moment take turns and a stale socket file is cleared by one of them only.
class StartLock {
  public:
    explicit StartLock(const QString& path)
        : file_(::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                       0600)) {
        if (file_ >= 0) ::flock(file_, LOCK_EX);
    }
    ~StartLock() {
        if (file_ >= 0) ::close(file_);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

  private:
    int file_;
};
}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent) {
    // The runtime directory belongs to the user alone (Qt checks that it is mode 0700), so no
    // other user can take the name or ask for the window.
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!directory.isEmpty()) path_ = directory + QLatin1Char('/') + name;
}

SingleInstance::~SingleInstance() {
    if (listener_ < 0) return;
    // Under the lock, or a start that just found this socket closed could clear it, listen
    // anew and then lose its own socket file to this unlink.
    const StartLock lock(path_ + QStringLiteral(".lock"));
    ::unlink(path_.toLocal8Bit().constData());
    ::close(listener_);
}

QString SingleInstance::DefaultName(const QString& windowClass, const QString& title) {
    return windowClass + QLatin1Char('-') +
           QString(title).replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool SingleInstance::BecomePrimary() {
    sockaddr_un address;
    if (!MakeAddress(path_, address)) return true;  // no place for a socket: run alone

    const StartLock lock(path_ + QStringLiteral(".lock"));
    if (Listen(address)) return true;
    if (AskToRaise(address)) return false;
    // The name is taken but nobody answers: a socket file left by a reader that crashed.
    ::unlink(address.sun_path);
    Listen(address);
    return true;  // also without a socket: this copy runs alone
}

bool SingleInstance::Listen(const sockaddr_un& address) {
    // Binding is the test and the claim in one step: it fails while the name exists.
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0) return false;
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0) {
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SingleInstance::AcceptRequests);
    return true;
}

void SingleInstance::AcceptRequests() {
    // Nothing a later start sends is read: each connection asks for the window.
    for (int client; (client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        ::close(client);
        emit raiseRequested();
    }
}

}  // namespace vg
