#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/FileAccess.h"
#include "authoring/HandbookModel.h"
#include "authoring/PictureFile.h"
#include "authoring/RecordStoreFiles.h"
#include "userdata/ImageStore.h"

namespace vg {

// What packing puts into the parts of the image store that the reader skips. Record 2n + 1
// holds figure n's source file name (UTF-8), which unpacking uses to give the file its name back.
//
// Picture header (kPictureHeaderSize bytes), little-endian like the store's index:
//   byte 0     format: 1 PNG, 2 JPEG, 3 GIF, 4 BMP
//   bytes 1-2  width in pixels
//   bytes 3-4  height in pixels
//   bytes 5-8  length of the image file that follows

struct PictureHeader {
    int format = 0;
    int width = 0;
    int height = 0;
    std::uint32_t length = 0;
};

// Why the image file cannot be a figure, or an empty text when it can.
std::string PictureProblem(std::string_view file);

// The image store of the figures, laid out over their own bytes: each picture record is a header
// this writer holds, then the figure's file, so large figures are written without a second copy.
// The figures must outlive the writing.
class ImageStoreWriter {
  public:
    // Throws std::invalid_argument, naming the figure, when a file cannot be a figure.
    explicit ImageStoreWriter(const std::vector<FigureModel>& figures);

    const RecordStoreParts& Store() const { return store_; }
    // The index file and the data file, by their names in the program directory.
    std::vector<OutputFile> Files() const;

  private:
    std::vector<std::string> headers_;
    RecordStoreParts store_;
};

// The image store joined in memory. Throws as ImageStoreWriter does.
RecordStoreFiles BuildImageStore(const std::vector<FigureModel>& figures);

// The figures of a store: each picture without its header, with the name of the record after it
// (empty when that record is missing). The records must lie back to back, as packing writes
// them, and each picture record must hold the picture its header describes, so a damaged index
// is refused at its first bad entry instead of read to its end. Throws std::runtime_error naming
// the first bad record.
std::vector<FigureModel> ReadImageStore(const RecordStoreReader& store);

// Why a picture record (header and image file) is not the figure the reader can show, or an
// empty text when it is.
std::string PictureRecordProblem(std::string_view record);

// The header of a picture record; nothing for a record shorter than the header.
std::optional<PictureHeader> ReadPictureHeader(std::string_view record);

}  // namespace vg
