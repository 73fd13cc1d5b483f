#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vg::test {

// Records every open of a file in one directory while it lives, by inotify. FIFOs made here
// never block whoever opens them: the watch holds each one open for writing until someone else
// opens it, then puts an empty file in its place and lets go, so that the opener reads an end of
// file, a later opener opens the empty file, and each open is recorded instead of hanging the
// test. An open of /dev/zero by this process, which would read without end, ends the process with
// a message.
class FileOpenWatch {
  public:
    explicit FileOpenWatch(const std::filesystem::path& directory);
    ~FileOpenWatch();
    FileOpenWatch(const FileOpenWatch&) = delete;
    FileOpenWatch& operator=(const FileOpenWatch&) = delete;

    std::filesystem::path MakeFifo(const std::string& name);
    // The names of the files opened since the last call.
    std::vector<std::string> TakeOpened();

  private:
    void Watch();
    // Reads the events waiting; the caller holds the lock.
    void Drain();
    // The empty file that takes a FIFO's place once it was opened.
    std::filesystem::path StandIn(const std::string& name) const;

    std::filesystem::path directory_;
    int inotify_ = -1;
    int directoryWatch_ = -1;
    int zeroWatch_ = -1;
    int stop_[2] = {-1, -1};
    std::mutex mutex_;
    std::vector<std::string> opened_;
    struct HeldFifo {
        std::string name;
        int writeEnd;
    };
    std::vector<HeldFifo> heldFifos_;
    std::thread watcher_;
};

}  // namespace vg::test
