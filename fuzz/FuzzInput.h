#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vg::fuzz {

// A fuzz input cut into `count` parts: count - 1 3-byte big-endian lengths, then the parts' bytes
// one after another, the last taking whatever is left. A length past the input's end is cut to it.
std::vector<std::string> SplitParts(const std::uint8_t* bytes, std::size_t size, std::size_t count);
std::string JoinParts(const std::vector<std::string>& parts);

// One fuzz input holds the three content files as three parts (Struct.pdb, Data.pdb,
// Strings.pdb).
struct ContentInput {
    std::string structure, data, strings;
};

ContentInput SplitInput(const std::uint8_t* bytes, std::size_t size);
std::string JoinInput(const ContentInput& input);

// Writes the three files into the directory.
void WriteContent(const ContentInput& input, const std::filesystem::path& directory);

}  // namespace vg::fuzz
