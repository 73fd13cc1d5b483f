/*
 * Fetches a figure's picture from the read-only store: the figure number gives the even record,
 * its length gives the buffer size, and the read skips the header.
 */
#include "userdata/ImageStore.h"

#include <climits>

namespace vg {

ImageStore::ImageStore(const std::filesystem::path& programDirectory, StoreFileSystem& files)
    : store_(programDirectory / kImageStoreIndexName, programDirectory / kImageStoreDataName,
             RecordStore::Access::ReadOnly, files) {}

std::optional<std::string> ImageStore::PictureFile(int figure) const {
    // The upper limit keeps 2n + 1 within an int, so doubling cannot overflow.
    if (figure < 0 || figure > (INT_MAX - 1) / 2) return std::nullopt;
    const int record = 2 * figure;
    const std::int64_t length = store_.RecordLength(record);
    // A record the data file does not hold has no length (-1).
    if (length <= static_cast<std::int64_t>(kPictureHeaderSize)) return std::nullopt;
    // A record of 109 bytes gives 100; the check above keeps the subtraction from wrapping.
    std::string bytes(static_cast<std::size_t>(length) - kPictureHeaderSize, '\0');
    if (store_.ReadRecord(bytes, record, kPictureHeaderSize, 0) <= 0) return std::nullopt;
    return bytes;
}

}  // namespace vg
