#pragma once

#include <cstdint>

namespace vg {
class ContentDatabase;
}

namespace vg::test {

// Reads everything a reader could ask of an open database: every descriptor, label, cell and
// text (rows capped per table), every search and every catalog look-up. Returns a checksum
// of what it read so the work cannot be optimised away.
std::uint64_t ReadEverything(ContentDatabase& database);

}  // namespace vg::test
