#pragma once

#include <filesystem>
#include <optional>

#include "reader/ReaderOptions.h"

namespace vg {

class MainWindow;
class Program;

// Waits until start-up has shown the home page, gives the window `size` if given (as a person
// resizes it), goes to `target` if given, and saves the whole window as a PNG. Returns the exit
// status: 0 saved, 1 not.
int TakeScreenshot(Program& program, MainWindow& window, const std::filesystem::path& file,
                   const std::optional<GoTarget>& target, const std::optional<WindowSize>& size);

}  // namespace vg
