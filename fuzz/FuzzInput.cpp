#include "FuzzInput.h"

#include <fstream>

namespace vg::fuzz {

namespace {
std::size_t Length(const std::uint8_t* bytes) {
    return static_cast<std::size_t>(bytes[0]) << 16 | static_cast<std::size_t>(bytes[1]) << 8 |
           bytes[2];
}

void PutLength(std::string& out, std::size_t length) {
    for (int shift : {16, 8, 0}) out.push_back(static_cast<char>((length >> shift) & 0xFF));
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
}  // namespace

ContentInput SplitInput(const std::uint8_t* bytes, std::size_t size) {
    ContentInput input;
    if (size < 6) return input;
    std::size_t rest = size - 6;
    std::size_t structure = std::min(Length(bytes), rest);
    std::size_t data = std::min(Length(bytes + 3), rest - structure);
    const char* at = reinterpret_cast<const char*>(bytes + 6);
    input.structure.assign(at, structure);
    input.data.assign(at + structure, data);
    input.strings.assign(at + structure + data, rest - structure - data);
    return input;
}

std::string JoinInput(const ContentInput& input) {
    std::string out;
    PutLength(out, input.structure.size());
    PutLength(out, input.data.size());
    return out + input.structure + input.data + input.strings;
}

void WriteContent(const ContentInput& input, const std::filesystem::path& directory) {
    WriteFile(directory / "Struct.pdb", input.structure);
    WriteFile(directory / "Data.pdb", input.data);
    WriteFile(directory / "Strings.pdb", input.strings);
}

}  // namespace vg::fuzz
