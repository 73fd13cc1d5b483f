#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vg {

// The reader's command line.
struct ReaderOptions {
    bool help = false;
    bool version = false;
    bool noSip = false;
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::string> go;  // a link address to follow before the screenshot
    std::optional<double> scale;    // the window scale
    std::string error;              // non-empty when the command line is wrong
};

ReaderOptions ParseReaderOptions(const std::vector<std::string>& args);
std::string ReaderUsage();
std::string ReaderVersion();

}  // namespace vg
