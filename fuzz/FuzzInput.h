#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vg::fuzz {

// One fuzz input holds the three content files: two 3-byte big-endian lengths (Struct.pdb,
// Data.pdb), then the files' bytes, Strings.pdb taking whatever is left.
struct ContentInput {
    std::string structure, data, strings;
};

ContentInput SplitInput(const std::uint8_t* bytes, std::size_t size);
std::string JoinInput(const ContentInput& input);

// Writes the three files into the directory.
void WriteContent(const ContentInput& input, const std::filesystem::path& directory);

}  // namespace vg::fuzz
