#include "userdata/Crc32.h"

#include <array>

namespace vg {

namespace {
constexpr std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();
}  // namespace

void Crc32::Add(std::string_view bytes) {
    for (const char byte : bytes)
        state_ = kTable[(state_ ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (state_ >> 8);
}

}  // namespace vg
