#include "support/FileOpenWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace vg::test {

namespace {

// Whether this process has /dev/zero open.
bool HoldsDevZero() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(entry.path(), linkError) == "/dev/zero") return true;
    }
    return false;
}

}  // namespace

FileOpenWatch::FileOpenWatch(const std::filesystem::path& directory) : directory_(directory) {
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0 || pipe2(stop_, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot watch " + directory.string());
    directoryWatch_ = inotify_add_watch(inotify_, directory.c_str(), IN_OPEN);
    zeroWatch_ = inotify_add_watch(inotify_, "/dev/zero", IN_OPEN);
    if (directoryWatch_ < 0) throw std::runtime_error("cannot watch " + directory.string());
    if (HoldsDevZero()) throw std::runtime_error("/dev/zero is open before the watch begins");
    watcher_ = std::thread([this] { Watch(); });
}

FileOpenWatch::~FileOpenWatch() {
    const char stop = 0;
    if (write(stop_[1], &stop, 1) == 1) watcher_.join();
    for (const HeldFifo& fifo : heldFifos_)
        if (fifo.writeEnd >= 0) close(fifo.writeEnd);
    close(stop_[0]);
    close(stop_[1]);
    close(inotify_);
}

std::filesystem::path FileOpenWatch::MakeFifo(const std::string& name) {
    const std::filesystem::path path = directory_ / name;
    if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make " + path.string());
    // Read and write at once, so that this open itself does not wait for a reader.
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string());
    std::ofstream(StandIn(name));
    std::lock_guard lock(mutex_);
    Drain();  // these opens are the watch's own
    opened_.clear();
    heldFifos_.push_back({name, fd});
    return path;
}

std::filesystem::path FileOpenWatch::StandIn(const std::string& name) const {
    return directory_ / (name + ".stand-in");
}

std::vector<std::string> FileOpenWatch::TakeOpened() {
    std::lock_guard lock(mutex_);
    Drain();
    return std::exchange(opened_, {});
}

void FileOpenWatch::Drain() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = read(inotify_, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            if (event->wd == zeroWatch_) {
                if (HoldsDevZero()) {
                    std::fputs("FileOpenWatch: this process opened /dev/zero\n", stderr);
                    std::_Exit(1);
                }
                continue;
            }
            const std::string name = event->len ? event->name : "";
            opened_.push_back(name);
            for (HeldFifo& fifo : heldFifos_)
                if (fifo.name == name && fifo.writeEnd >= 0) {
                    std::filesystem::rename(StandIn(name), directory_ / name);
                    close(fifo.writeEnd);  // the opener now reads an end of file
                    fifo.writeEnd = -1;
                }
        }
    }
}

void FileOpenWatch::Watch() {
    pollfd fds[2] = {{inotify_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents & POLLIN) return;
        std::lock_guard lock(mutex_);
        Drain();
    }
}

}  // namespace vg::test
