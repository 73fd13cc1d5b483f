#pragma once

#include <cstdint>
#include <vector>

#include "userdata/RecordStoreLayout.h"

namespace vg {

// What was found wrong with a record store's files as it was opened. Every kind marks bytes the
// user wrote that the index no longer leads to, or may no longer lead to: a store with any of
// them is never rewritten before its files are copied aside.
struct StoreDamage {
    // The index ends inside an entry.
    bool tornIndex = false;
    // Entries whose bodies end past the data file.
    int entriesPastData = 0;
    // Bytes of the data file that no entry covers.
    std::uint64_t uncoveredBytes = 0;
    // Entries whose bodies share bytes, which no change of a store makes.
    bool overlappingEntries = false;
    // A compaction's new index lies beside the store without proving itself complete.
    bool unprovenCompaction = false;

    bool Any() const {
        return tornIndex || entriesPastData > 0 || uncoveredBytes > 0 || overlappingEntries ||
               unprovenCompaction;
    }
};

// The damage an index of `indexSize` bytes, read as `entries`, shows against a data file of
// `dataSize` bytes. Entries that end past any data file a store may have are lost records kept
// on purpose, not damage.
StoreDamage FindDamage(const std::vector<IndexEntry>& entries, std::uint64_t indexSize,
                       std::uint64_t dataSize);

}  // namespace vg
