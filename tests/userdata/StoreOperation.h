#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "userdata/RecordStore.h"

namespace vg::test {

using Records = std::vector<std::string>;

// One change of a record store, which a crash test has a helper program run on the store and
// replays on a list of records to know what the store must hold.
struct StoreOperation {
    enum class Kind { Add, Update, Delete, Compact };

    Kind kind = Kind::Add;
    int first = 0;      // the record updated, or the first deleted
    int last = 0;       // the last deleted
    std::string bytes;  // what is added or put in place

    // The store's result: 0, or -1.
    int Run(RecordStore& store) const;
    // What the operation does to the records when it succeeds.
    void Apply(Records& records) const;
};

// The operations by name: "add", "update" (record 1), "delete" (records 0 and 1) and "compact";
// nothing for another name. They need a store of two records at least.
std::optional<StoreOperation> NamedOperation(std::string_view name);

// Operation number `serial` of the random session `seed`, on a store of `count` records.
StoreOperation RandomOperation(std::uint32_t seed, int serial, int count);

// The crash tests' store in `directory`.
RecordStore OpenTestStore(const std::filesystem::path& directory, StoreFileSystem& files);

// Every record of the store, in order.
Records ReadAllRecords(const RecordStore& store);

}  // namespace vg::test
