#pragma once

#include <filesystem>
#include <string>

namespace vg {

// What only the desktop port remembers between runs, in a file of its own beside the settings
// file, which keeps the handheld's exact format.
class DesktopSettings {
  public:
    static constexpr const char* kFileName = "VantrelGuideDesktop.ini";

    explicit DesktopSettings(std::filesystem::path file) : file_(std::move(file)) {}

    // The window scale last given, as written; empty when none was given.
    std::string WindowScale() const;
    void SetWindowScale(double factor);

  private:
    std::filesystem::path file_;
};

}  // namespace vg
