/*
 * Looks up one value by scanning the file from the top on every call, so nothing is cached and
 * edits show at the next read.
 */
#include "platform/Registry.h"

#include <fstream>

namespace vg {

namespace {
// Stripping the carriage return lets files with Windows line endings match.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}
}  // namespace

std::optional<std::string> Registry::ReadValue(std::string_view keyPath,
                                               std::string_view valueName) const {
    std::ifstream in(file_);
    if (!in) return std::nullopt;
    std::string line;
    bool inKey = false;
    while (std::getline(in, line)) {
        std::string_view text = Trim(line);
        if (text.empty() || text.front() == ';' || text.front() == '#') continue;
        if (text.front() == '[') {
            // The test for the closing bracket comes first, so a lone "[" never reaches the size
            // subtraction, which would wrap around.
            inKey = text.back() == ']' && text.substr(1, text.size() - 2) == keyPath;
            continue;
        }
        // Only the first equals sign splits the line: "a=b=c" gives the name "a" and the value
        // "b=c".
        const auto equals = text.find('=');
        if (!inKey || equals == std::string_view::npos) continue;
        if (Trim(text.substr(0, equals)) == valueName)
            return std::string(Trim(text.substr(equals + 1)));
    }
    return std::nullopt;
}

}  // namespace vg
