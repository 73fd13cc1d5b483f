#include "platform/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QStandardPaths>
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
}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent) {
    // The runtime directory belongs to the user alone (Qt checks that it is mode 0700), so no
    // other user can take the name or ask for the window.
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!directory.isEmpty()) path_ = directory + QLatin1Char('/') + name;
}

SingleInstance::~SingleInstance() {
    if (listener_ < 0) return;
    ::close(listener_);
    ::unlink(path_.toLocal8Bit().constData());
}

QString SingleInstance::DefaultName(const QString& windowClass, const QString& title) {
    return windowClass + QLatin1Char('-') +
           QString(title).replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool SingleInstance::BecomePrimary() {
    sockaddr_un address;
    if (!MakeAddress(path_, address)) return true;  // no place for a socket: run alone
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);

    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe >= 0) {
        const bool running = ::connect(probe, generic, sizeof address) == 0;
        ::close(probe);
        if (running) return false;  // the connection itself is the request to come forward
    }
    // Nobody answers: a socket file left by a reader that crashed is stale.
    ::unlink(address.sun_path);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0) return true;
    if (::bind(listener_, generic, sizeof address) != 0 || ::listen(listener_, 4) != 0) {
        ::close(listener_);
        listener_ = -1;
        return true;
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
