#include "authoring/RecordStoreFiles.h"

#include <cstdint>
#include <stdexcept>

namespace vg {

namespace {

void PutLE32(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetLE32(const std::string& in, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(in[offset + i]);
    return value;
}

}  // namespace

RecordStoreFiles BuildRecordStore(const std::vector<std::string>& records) {
    RecordStoreFiles files;
    for (const std::string& record : records) {
        if (files.data.size() + record.size() > 0xFFFFFFFFu)
            throw std::invalid_argument("the record store would pass 4 GiB");
        PutLE32(files.index, files.data.size());
        PutLE32(files.index, record.size());
        files.data += record;
    }
    return files;
}

std::vector<std::string> ReadRecordStore(const RecordStoreFiles& files) {
    std::vector<std::string> records;
    for (std::size_t entry = 0; entry + 8 <= files.index.size(); entry += 8) {
        std::uint64_t offset = GetLE32(files.index, entry);
        std::uint64_t length = GetLE32(files.index, entry + 4);
        if (offset + length > files.data.size())
            throw std::runtime_error("record " + std::to_string(records.size()) + " (offset " +
                                     std::to_string(offset) + ", length " + std::to_string(length) +
                                     ") lies outside the data file of " +
                                     std::to_string(files.data.size()) + " bytes");
        records.push_back(files.data.substr(offset, length));
    }
    return records;
}

}  // namespace vg
