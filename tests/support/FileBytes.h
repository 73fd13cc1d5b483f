#pragma once

#include <filesystem>
#include <string>

namespace vg::test {

// The whole of a file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Writes the file anew with exactly these bytes.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace vg::test
