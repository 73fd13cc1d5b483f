#include "search/ContentFingerprint.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace vg {

namespace {

constexpr const char* kContentFiles[] = {"Struct.pdb", "Data.pdb", "Strings.pdb"};

// A 64-bit checksum taken eight bytes at a time (multiply and rotate, as in common fast
// non-cryptographic hashes): it tells editions apart, it is no protection against forgery.
class Checksum {
  public:
    void Add(const char* bytes, std::size_t size) {
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + at, 8);
            Mix(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes + at, size - at);
        Mix(tail ^ (static_cast<std::uint64_t>(size - at) << 56));
    }
    std::uint64_t Value() const { return state_; }

  private:
    void Mix(std::uint64_t word) {
        state_ ^= word * 0x9E3779B97F4A7C15ULL;
        state_ = (state_ << 31 | state_ >> 33) * 0xBF58476D1CE4E5B9ULL;
    }
    std::uint64_t state_ = 0x6A09E667F3BCC909ULL;
};

}  // namespace

std::string ContentFingerprint(const std::filesystem::path& contentDirectory) {
    std::string fingerprint;
    Checksum checksum;
    std::vector<char> buffer(1 << 20);
    for (const char* name : kContentFiles) {
        std::ifstream file(contentDirectory / name, std::ios::binary);
        if (!file) return {};
        std::uint64_t size = 0;
        while (file) {
            file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = static_cast<std::size_t>(file.gcount());
            checksum.Add(buffer.data(), got);
            size += got;
        }
        if (!file.eof()) return {};
        fingerprint += std::to_string(size) + "-";
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(checksum.Value()));
    return fingerprint + hex;
}

}  // namespace vg
