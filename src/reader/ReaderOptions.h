#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vg {

// Where a screenshot run goes before the picture: a link address, and for places that need one
// (a cross-reference grid: group and mode), a second record number.
struct GoTarget {
    std::string link;
    std::optional<std::uint16_t> secondRecord;
};

// The size of the main window for a screenshot, in logical pixels (before the window scale).
struct WindowSize {
    int width = 0;
    int height = 0;
};

// The reader's command line.
struct ReaderOptions {
    bool help = false;
    bool version = false;
    bool noSip = false;
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> screenshot;
    std::optional<GoTarget> go;      // where to go before the screenshot
    std::optional<WindowSize> size;  // the window's size for the screenshot
    std::optional<double> scale;     // the window scale
    std::string error;               // non-empty when the command line is wrong
};

ReaderOptions ParseReaderOptions(const std::vector<std::string>& args);
std::string ReaderUsage();
std::string ReaderVersion();

}  // namespace vg
