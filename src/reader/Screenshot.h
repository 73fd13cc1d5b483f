#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vg {

class MainWindow;
class Program;

// Waits until start-up has shown the home page, follows `link` if given, and saves the whole
// window as a PNG. Returns the exit status: 0 saved, 1 not.
int TakeScreenshot(Program& program, MainWindow& window, const std::filesystem::path& file,
                   const std::optional<std::string>& link);

}  // namespace vg
