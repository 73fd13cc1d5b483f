#pragma once

#include <string>
#include <vector>

namespace vg {

// The two files of a record store: the index (".vsi", one 8-byte entry per record: offset and
// length in the data file, both 32-bit little-endian) and the data (".vsd", the record bodies).
struct RecordStoreFiles {
    std::string index;
    std::string data;
};

// A compact store: the bodies back to back in record order, the first at offset 0.
// Throws std::invalid_argument when the data would pass 4 GiB.
RecordStoreFiles BuildRecordStore(const std::vector<std::string>& records);

// The records a store holds, in index order; an incomplete entry at the end of the index is
// ignored, as the reader does. Throws std::runtime_error when a record lies outside the data.
std::vector<std::string> ReadRecordStore(const RecordStoreFiles& files);

}  // namespace vg
