/*
 * Models one change to a record store as a value that can be run on the store itself or replayed
 * on a plain vector of strings, so the two outcomes can be compared. Operations come from a fixed
 * name or from a seeded generator, which needs the current record count to pick valid records.
 * ReadAllRecords turns a store into the same vector form that Apply changes.
 */
#include "userdata/StoreOperation.h"

#include <random>

namespace vg::test {

int StoreOperation::Run(RecordStore& store) const {
    switch (kind) {
        case Kind::Add:
            return store.AddRecord(bytes);
        case Kind::Update:
            return store.UpdateRecord(first, bytes);
        case Kind::Delete:
            return store.DeleteRecords(first, last);
        case Kind::Compact:
            return store.Compact();
    }
    return -1;
}

// Nothing is checked here: first and last must be valid indices of records for an update or a
// deletion.
void StoreOperation::Apply(Records& records) const {
    switch (kind) {
        case Kind::Add:
            records.push_back(bytes);
            break;
        case Kind::Update:
            records[first] = bytes;
            break;
        case Kind::Delete:
            // erase takes a half-open range, so the + 1 includes last: first 0 and last 1 remove
            // two records.
            records.erase(records.begin() + first, records.begin() + last + 1);
            break;
        case Kind::Compact:
            break;
    }
}

std::optional<StoreOperation> NamedOperation(std::string_view name) {
    using Kind = StoreOperation::Kind;
    if (name == "add") return StoreOperation{Kind::Add, 0, 0, "the added record"};
    if (name == "update") return StoreOperation{Kind::Update, 1, 1, "record 1, updated"};
    if (name == "delete") return StoreOperation{Kind::Delete, 0, 1, {}};
    if (name == "compact") return StoreOperation{Kind::Compact, 0, 0, {}};
    return std::nullopt;
}

StoreOperation RandomOperation(std::uint32_t seed, int serial, int count) {
    using Kind = StoreOperation::Kind;
    // The same seed and serial give the same operation again; the unsigned arithmetic may wrap
    // without harm.
    std::mt19937 random(seed * 1000003u + static_cast<std::uint32_t>(serial));
    const int roll = static_cast<int>(random() % 20);
    StoreOperation operation;
    // An empty store can only be added to, and the test also keeps % count below from dividing by
    // zero.
    if (count == 0 || roll < 10) {
        operation.kind = Kind::Add;
    } else if (roll < 14) {
        operation.kind = Kind::Update;
        operation.first = static_cast<int>(random() % static_cast<unsigned>(count));
    } else if (roll < 18) {
        operation.kind = Kind::Delete;
        operation.first = static_cast<int>(random() % static_cast<unsigned>(count));
        // Deletes one to three records, clipped to the end: with count 5, first 4 and a draw of 2,
        // last is 4, not 6.
        operation.last = std::min(count - 1, operation.first + static_cast<int>(random() % 3));
    } else {
        operation.kind = Kind::Compact;
    }
    if (operation.kind == Kind::Add || operation.kind == Kind::Update) {
        // Mostly short records, now and then an empty or a long one.
        const std::size_t length = roll % 7 == 0 ? random() % 5000 : random() % 200;
        operation.bytes = std::to_string(serial) + ":";
        // Pads or cuts to the exact length: serial 27 with length 5 gives "27:bb", with length 2
        // just "27".
        operation.bytes.resize(length, static_cast<char>('a' + serial % 26));
    }
    return operation;
}

RecordStore OpenTestStore(const std::filesystem::path& directory, StoreFileSystem& files) {
    return RecordStore(directory / "store.vsi", directory / "store.vsd",
                       RecordStore::Access::ReadWrite, files);
}

Records ReadAllRecords(const RecordStore& store) {
    Records records;
    for (int i = 0; i < store.RecordCount(); ++i) {
        std::string bytes(static_cast<std::size_t>(store.RecordLength(i)), '\0');
        if (store.ReadRecord(bytes, i, 0, 0) != static_cast<int>(bytes.size()))
            bytes = "<unreadable>";
        records.push_back(bytes);
    }
    return records;
}

}  // namespace vg::test
