#pragma once

#include <QPoint>
#include <QSize>
#include <filesystem>
#include <optional>
#include <string>

namespace vg {

// Where the main window was and how large, as it was last closed. What is missing or unreadable
// in the file is left out, and the window takes its first-start place for it.
struct WindowPlacement {
    std::optional<QPoint> position;  // the window's top left on the desktop
    std::optional<QSize> size;       // of its client area
    bool fullScreen = false;
};

// What only the desktop port remembers between runs, in a file of its own beside the settings
// file, which keeps the handheld's exact format.
class DesktopSettings {
  public:
    static constexpr const char* kFileName = "VantrelGuideDesktop.ini";

    explicit DesktopSettings(std::filesystem::path file) : file_(std::move(file)) {}

    // The window scale last given, as written; empty when none was given.
    std::string WindowScale() const;
    void SetWindowScale(double factor);

    // Sizes below `smallest` are not taken, nor any beyond what a desktop could show.
    WindowPlacement Placement(QSize smallest) const;
    void SetPlacement(const WindowPlacement& placement);

  private:
    std::filesystem::path file_;
};

}  // namespace vg
