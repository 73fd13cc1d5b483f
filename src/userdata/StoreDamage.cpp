#include "userdata/StoreDamage.h"

#include <algorithm>
#include <utility>

namespace vg {

StoreDamage FindDamage(const std::vector<IndexEntry>& entries, std::uint64_t indexSize,
                       std::uint64_t dataSize) {
    StoreDamage damage;
    damage.tornIndex = indexSize % kRecordIndexEntrySize != 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> covered;
    covered.reserve(entries.size());
    for (const IndexEntry& entry : entries) {
        const std::uint64_t end = std::uint64_t{entry.offset} + entry.length;
        if (EndsPastAnyDataFile(entry)) continue;
        if (end > dataSize)
            ++damage.entriesPastData;
        else if (entry.length > 0)
            covered.emplace_back(entry.offset, end);
    }
    std::ranges::sort(covered);
    std::uint64_t reached = 0;
    for (const auto& [begin, end] : covered) {
        if (begin > reached) damage.uncoveredBytes += begin - reached;
        if (begin < reached) damage.overlappingEntries = true;
        reached = std::max(reached, end);
    }
    damage.uncoveredBytes += dataSize - reached;
    return damage;
}

}  // namespace vg
