#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vg {

// The read-only registry: an INI file with one section per key path, e.g.
//   [SOFTWARE\Apps\ZELMOR Vg06]
//   InstallDir=/opt/vantrelguide
// Section and value names are compared exactly; values are UTF-8 text.
class Registry {
  public:
    static constexpr const char* kFileName = "registry.ini";

    explicit Registry(std::filesystem::path file) : file_(std::move(file)) {}

    // The value, or nothing when the file, the key or the value is missing.
    std::optional<std::string> ReadValue(std::string_view keyPath,
                                         std::string_view valueName) const;

  private:
    std::filesystem::path file_;
};

}  // namespace vg
