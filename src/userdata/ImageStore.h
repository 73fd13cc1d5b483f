#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "userdata/RecordStore.h"

namespace vg {

// The record store of the handbook's pictures, beside the content files.
inline constexpr const char* kImageStoreIndexName = "VantrelGuide.vsi";
inline constexpr const char* kImageStoreDataName = "VantrelGuide.vsd";

// Figure n (from 0) has records 2n and 2n + 1. Record 2n holds its picture: a header of this
// many bytes, then an image file as the decoder reads it. The reader never uses the header or
// the odd records.
inline constexpr std::size_t kPictureHeaderSize = 9;
// The decoder yields pictures of at most this many pixels each way.
inline constexpr int kMaxPictureSide = 10000;
// A figure on screen holds its whole decoded picture, four bytes a pixel. Past this many bytes
// a picture still shows, but costs the reader enough memory that the checker warns about it.
inline constexpr std::int64_t kLargeDecodedPicture = std::int64_t{64} << 20;

// The pictures of the figures, read from the image store, which is never changed.
class ImageStore {
  public:
    explicit ImageStore(const std::filesystem::path& programDirectory,
                        StoreFileSystem& files = LocalStoreFileSystem());
    virtual ~ImageStore() = default;

    // Figure n's image file (its record without the header); nothing when the store has no
    // such record, the record holds no more than the header, or it cannot be read.
    std::optional<std::string> PictureFile(int figure) const;

    const RecordStore& Store() const { return store_; }

  private:
    RecordStore store_;
};

}  // namespace vg
