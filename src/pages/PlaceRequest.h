#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vg {

// A place to show: table field (table number + 1, 0 = home page), its record numbers and an
// optional anchor.
struct PlaceRequest {
    int tableField = 0;
    std::vector<std::uint16_t> records{0};
    std::optional<std::string> anchor;

    int Table() const { return tableField - 1; }
    int FirstRecord() const { return records.empty() ? 0 : records.front(); }
};

}  // namespace vg
