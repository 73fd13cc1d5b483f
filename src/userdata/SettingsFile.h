#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "userdata/Settings.h"

namespace vg {

// A history entry as the settings file keeps it (anchors are not kept).
struct StoredPlace {
    int tableField = 0;
    std::vector<std::uint16_t> records;
    std::string title;  // UTF-8
};

// The settings file "VantrelGuide05.ini": display settings and the history, as 8-bit text.
class SettingsFile {
  public:
    static constexpr const char* kFileName = "VantrelGuide05.ini";

    explicit SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

    // Resets the divider ratio and the show-splash value, then reads the file if there is one;
    // each history line goes to `addEntry`, oldest first. False when there is no file, or
    // none that can be read: only a regular file is opened, so a FIFO in its place cannot block.
    bool Read(Settings& settings, const std::function<void(StoredPlace)>& addEntry) const;
    // Writes the whole file anew through a temporary file of a unique name, put on disk and
    // renamed over the old one, so that a crash leaves either the old or the new file; the new
    // file keeps the old one's permissions. False when it could not be written, when a file is
    // there that cannot be read (only a missing file is replaced, never one whose history the
    // reader could not see), and when the file cannot be changed.
    bool Write(const Settings& settings, const std::vector<StoredPlace>& entries) const;
    // False when a file is there that may not be changed: this program lacks the right, or
    // nobody has it (no write permission bit at all: the user keeps it as it is, and a program
    // that could override that does not).
    bool CanChange() const;
    // What the user must be told about the file once the reader has read it: that it cannot be
    // changed, so the history and settings of this run are not kept. Empty when it can be.
    std::string ConditionMessage() const;

    const std::filesystem::path& Path() const { return file_; }

  private:
    std::filesystem::path file_;
};

}  // namespace vg
