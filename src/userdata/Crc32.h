#pragma once

#include <cstdint>
#include <string_view>

namespace vg {

// The CRC-32 of zip and PNG, fed in pieces: Crc32 crc; crc.Add(a); crc.Add(b); crc.Value().
class Crc32 {
  public:
    void Add(std::string_view bytes);
    std::uint32_t Value() const { return ~state_; }

  private:
    std::uint32_t state_ = 0xFFFFFFFFu;
};

}  // namespace vg
