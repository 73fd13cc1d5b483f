/*
 * Checks how pictures are recognised from their bytes and how they are laid out in the image
 * store, an index of offsets and lengths beside one block of data. Stores are built in memory by
 * BuildImageStore, compared byte by byte with the expected layout and then read back into figures.
 * Damaged stores and unsuitable pictures have to be refused.
 */
#include <gtest/gtest.h>

#include "authoring/ImageStoreLayout.h"
#include "authoring/SourceFixture.h"

namespace vg {
namespace {

using test::SampleFigure;

// A 5 x 3 BMP with the Windows 3 header and a negative (top-down) height.
std::string SmallBmp() {
    // "BM" and 12 zeros make the 14-byte file header. The 40-byte info header follows: its size,
    // width and height, then 28 zeros. No pixels are needed, since the size is read from the
    // header.
    std::string bmp = "BM";
    bmp.append(12, '\0');
    // Lowest byte first; -3 becomes FD FF FF FF.
    auto le32 = [&](std::int32_t value) {
        for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    le32(40);
    le32(5);
    le32(-3);
    bmp.append(28, '\0');
    return bmp;
}

TEST(ImageStoreLayout, PictureFilesAreRecognisedWithTheirSizes) {
    struct Case {
        std::string file;
        std::optional<PictureInfo> expected;
    };
    const Case cases[] = {
        {SampleFigure("gram-stain.png"), PictureInfo{PictureFormat::kPng, 230, 170}},
        {SampleFigure("concentration-time.png"), PictureInfo{PictureFormat::kPng, 480, 320}},
        {SampleFigure("crcl-by-age.jpg"), PictureInfo{PictureFormat::kJpeg, 220, 200}},
        {SampleFigure("diabetic-foot.gif"), PictureInfo{PictureFormat::kGif, 230, 250}},
        {SmallBmp(), PictureInfo{PictureFormat::kBmp, 5, 3}},
        {"GIF89a\x01", std::nullopt},        // cut short
        {"\xFF\xD8\xFF\xD9", std::nullopt},  // a JPEG without a frame
        {"plain text", std::nullopt},
    };
    for (const Case& test : cases) {
        // Presence is compared before the fields, so the dereferences below are reached with both
        // values set. The BMP's stored height of -3 has to come out as 3.
        auto info = InspectPicture(test.file);
        ASSERT_EQ(info.has_value(), test.expected.has_value()) << test.file.substr(0, 8);
        if (!info) continue;
        EXPECT_EQ(info->format, test.expected->format);
        EXPECT_EQ(info->width, test.expected->width);
        EXPECT_EQ(info->height, test.expected->height);
    }
}

TEST(ImageStoreLayout, FigureNIsRecordTwoNWithANineByteHeader) {
    std::string png = SampleFigure("gram-stain.png");
    std::string gif = SampleFigure("diabetic-foot.gif");
    RecordStoreFiles store = BuildImageStore({{"figures/a.png", png}, {"figures/b.gif", gif}});

    // Index: (offset, length) pairs, little-endian, records back to back.
    std::vector<std::uint32_t> lengths = {static_cast<std::uint32_t>(9 + png.size()), 13,
                                          static_cast<std::uint32_t>(9 + gif.size()), 13};
    // Each figure gives two records, the picture at 2n and its name at 2n + 1. The names are 13
    // bytes long; the 9 bytes before a picture are format, width, height and length. Four records
    // make an index of 32 bytes.
    ASSERT_EQ(store.index.size(), 8 * lengths.size());
    std::uint32_t offset = 0;
    for (std::size_t r = 0; r < lengths.size(); ++r) {
        std::uint32_t storedOffset = 0, storedLength = 0;
        // Going from byte 3 down to 0 puts the highest byte in first, which undoes the
        // little-endian order.
        for (int i = 3; i >= 0; --i) {
            storedOffset = storedOffset << 8 | static_cast<unsigned char>(store.index[8 * r + i]);
            storedLength =
                storedLength << 8 | static_cast<unsigned char>(store.index[8 * r + 4 + i]);
        }
        EXPECT_EQ(storedOffset, offset);
        EXPECT_EQ(storedLength, lengths[r]);
        offset += lengths[r];
    }
    // The data ends with the last record, with no padding.
    EXPECT_EQ(store.data.size(), offset);

    std::vector<std::string> records = ReadRecordStore(store);
    ASSERT_EQ(records.size(), 4u);
    // The length 5 is needed because the literal contains zero bytes, at which a plain C string
    // would end. 0xE6 is 230 and 0xFA is 250, low byte first.
    EXPECT_EQ(records[2].substr(0, 5), std::string("\x03\xE6\x00\xFA\x00", 5));  // GIF, 230, 250
    auto header = ReadPictureHeader(records[2]);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->format, 3);
    EXPECT_EQ(header->width, 230);
    EXPECT_EQ(header->height, 250);
    EXPECT_EQ(header->length, gif.size());
    EXPECT_EQ(records[2].substr(9), gif);
    EXPECT_EQ(records[3], "figures/b.gif");

    std::vector<FigureModel> figures = ReadImageStore(RecordStoreReader(store));
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[1].name, "figures/b.gif");
    EXPECT_EQ(figures[1].bytes, gif);
}

TEST(ImageStoreLayout, BadStoresAndPicturesAreRefused) {
    RecordStoreFiles store = BuildImageStore({{"figures/a.png", SampleFigure("gram-stain.png")}});
    store.index += "\x01\x02\x03";  // an incomplete entry is ignored
    EXPECT_EQ(ReadRecordStore(store).size(), 2u);
    // With one byte gone, the last record, the figure's name, reaches past the end of the data.
    store.data.resize(store.data.size() - 1);
    EXPECT_THROW(ReadRecordStore(store), std::runtime_error);

    EXPECT_THROW(BuildImageStore({{"figures/x.txt", "not a picture"}}), std::invalid_argument);
    std::string huge = SampleFigure("gram-stain.png");
    // A PNG's width is the big-endian number at byte 16, after the 8-byte signature and the length
    // and type of the first chunk; 0x2711 is 10001.
    huge[16] = 0x00, huge[17] = 0x00, huge[18] = 0x27, huge[19] = 0x11;  // width 10001
    EXPECT_NE(PictureProblem(huge).find("larger than the reader decodes"), std::string::npos);
}

}  // namespace
}  // namespace vg
