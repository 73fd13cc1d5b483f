#include "authoring/ImageStoreLayout.h"

#include <stdexcept>

namespace vg {

namespace {

// Lowest byte first: 300 in two bytes becomes 0x2C, 0x01. Bits beyond the given bytes are dropped.
void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Goes from the highest byte down. The cast to unsigned char keeps bytes from 0x80 up from being
// sign-extended into the rest of the number. The caller ensures that offset + bytes lies within
// the text.
std::uint32_t GetLE(std::string_view in, std::size_t offset, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(in[offset + i]);
    return value;
}

}  // namespace

std::string PictureProblem(std::string_view file) {
    auto info = InspectPicture(file);
    if (!info) return "not a PNG, JPEG, GIF or BMP file whose size can be read";
    if (info->width > kMaxPictureSide || info->height > kMaxPictureSide)
        return std::to_string(info->width) + " x " + std::to_string(info->height) +
               " pixels is larger than the reader decodes (" + std::to_string(kMaxPictureSide) +
               " each way)";
    // The header is stored in the same record, so room for it is left below the 32-bit limit.
    if (file.size() > 0xFFFFFFFFu - kPictureHeaderSize) return "the file is larger than 4 GiB";
    return {};
}

ImageStoreWriter::ImageStoreWriter(const std::vector<FigureModel>& figures) {
    for (const FigureModel& figure : figures) {
        if (std::string problem = PictureProblem(figure.bytes); !problem.empty())
            throw std::invalid_argument("figure " + figure.name + ": " + problem);
        PictureInfo info = *InspectPicture(figure.bytes);
        std::string header;
        header.push_back(static_cast<char>(info.format));
        PutLE(header, info.width, 2);
        PutLE(header, info.height, 2);
        PutLE(header, static_cast<std::uint32_t>(figure.bytes.size()), 4);
        headers_.push_back(std::move(header));
    }
    std::vector<std::vector<std::string_view>> records;
    for (std::size_t f = 0; f < figures.size(); ++f) {
        records.push_back({headers_[f], figures[f].bytes});
        records.push_back({figures[f].name});
    }
    store_ = LayOutRecordStore(records);
}

std::vector<OutputFile> ImageStoreWriter::Files() const {
    return {{kImageStoreIndexName, {store_.index}}, {kImageStoreDataName, store_.data}};
}

RecordStoreFiles BuildImageStore(const std::vector<FigureModel>& figures) {
    return ImageStoreWriter(figures).Store().Joined();
}

std::vector<FigureModel> ReadImageStore(const RecordStoreReader& store) {
    std::vector<FigureModel> figures;
    std::uint64_t expectedOffset = 0;
    for (std::uint64_t r = 0; r < store.RecordCount(); ++r) {
        auto entry = store.Entry(r);
        // Catches gaps as well as overlaps: after a record at 0 of 100 bytes, the next must begin
        // at 100.
        if (!entry || entry->first != expectedOffset)
            throw std::runtime_error("image store record " + std::to_string(r) +
                                     " does not begin where the record before it ends");
        expectedOffset = entry->first + entry->second;
        std::string record = store.Record(r);
        // Record 0 is even and adds a figure, so back() has an element whenever an odd record is
        // reached.
        if (r % 2 == 1) {
            figures.back().name = std::move(record);
            continue;
        }
        if (std::string problem = PictureRecordProblem(record); !problem.empty())
            throw std::runtime_error("image store record " + std::to_string(r) + ": " + problem);
        figures.push_back({{}, record.substr(kPictureHeaderSize)});
    }
    return figures;
}

std::string PictureRecordProblem(std::string_view record) {
    auto header = ReadPictureHeader(record);
    // A record of just the header counts as empty too, since no image follows.
    if (!header || record.size() <= kPictureHeaderSize) return "the picture record is empty";
    std::string_view file = record.substr(kPictureHeaderSize);
    if (std::string problem = PictureProblem(file); !problem.empty()) return problem;
    // Has a value here, because PictureProblem has already inspected the same bytes successfully.
    auto info = InspectPicture(file);
    if (header->format != static_cast<int>(info->format) || header->width != info->width ||
        header->height != info->height || header->length != file.size())
        return "the picture header does not describe the image file that follows it";
    return {};
}

std::optional<PictureHeader> ReadPictureHeader(std::string_view record) {
    if (record.size() < kPictureHeaderSize) return std::nullopt;
    // The format byte goes through unsigned char, so that values from 128 up do not turn negative.
    return PictureHeader{static_cast<unsigned char>(record[0]),
                         static_cast<int>(GetLE(record, 1, 2)),
                         static_cast<int>(GetLE(record, 3, 2)), GetLE(record, 5, 4)};
}

}  // namespace vg
