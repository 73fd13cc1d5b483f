/*
 * Packs several byte strings into one fuzz input, takes them apart again and writes content parts
 * to disk. JoinParts undoes SplitParts' cutting, so a seed built by one is read back by the other.
 * SplitInput and JoinInput fix the order as structure, data, strings, and both must change
 * together.
 */
#include "FuzzInput.h"

#include <algorithm>
#include <fstream>

namespace vg::fuzz {

namespace {
constexpr std::size_t kLengthSize = 3;

std::size_t Length(const std::uint8_t* bytes) {
    return static_cast<std::size_t>(bytes[0]) << 16 | static_cast<std::size_t>(bytes[1]) << 8 |
           bytes[2];
}

void PutLength(std::string& out, std::size_t length) {
    // Only the low 24 bits are kept, so a part before the last must stay under 16 MiB to survive
    // the round trip.
    for (int shift : {16, 8, 0}) out.push_back(static_cast<char>((length >> shift) & 0xFF));
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // Truncating removes the tail of a longer file from an earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
}  // namespace

std::vector<std::string> SplitParts(const std::uint8_t* bytes, std::size_t size,
                                    std::size_t count) {
    std::vector<std::string> parts(count);
    const std::size_t header = (count - 1) * kLengthSize;
    // Too short for the lengths: the caller still gets `count` parts, all empty, and can index
    // them.
    if (size < header) return parts;
    const char* at = reinterpret_cast<const char*>(bytes + header);
    std::size_t rest = size - header;
    for (std::size_t i = 0; i < count; ++i) {
        // With 3 parts, 10 bytes and lengths 3 and 9, the header takes 6 and the parts get 3, 1
        // and 0 bytes.
        const std::size_t length =
            i + 1 < count ? std::min(Length(bytes + i * kLengthSize), rest) : rest;
        parts[i].assign(at, length);
        at += length;
        rest -= length;
    }
    return parts;
}

std::string JoinParts(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) PutLength(out, parts[i].size());
    for (const std::string& part : parts) out += part;
    return out;
}

ContentInput SplitInput(const std::uint8_t* bytes, std::size_t size) {
    std::vector<std::string> parts = SplitParts(bytes, size, 3);
    return {std::move(parts[0]), std::move(parts[1]), std::move(parts[2])};
}

std::string JoinInput(const ContentInput& input) {
    return JoinParts({input.structure, input.data, input.strings});
}

void WriteContent(const ContentInput& input, const std::filesystem::path& directory) {
    WriteFile(directory / "Struct.pdb", input.structure);
    WriteFile(directory / "Data.pdb", input.data);
    WriteFile(directory / "Strings.pdb", input.strings);
}

}  // namespace vg::fuzz
