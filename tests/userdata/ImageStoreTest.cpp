#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/RecordStoreFiles.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "userdata/ImageStore.h"

namespace vg {
namespace {

class ImageStoreTest : public ::testing::Test {
  protected:
    void Write(const std::vector<std::string>& records) {
        const RecordStoreFiles files = BuildRecordStore(records);
        test::WriteFile(dir_ / kImageStoreIndexName, files.index);
        test::WriteFile(dir_ / kImageStoreDataName, files.data);
    }

    test::TempDir dir_;
};

TEST_F(ImageStoreTest, FigureNIsRecordTwoNWithoutItsHeader) {
    std::vector<std::string> records;
    // "header6!!" is nine bytes long, so figure 3, record 6, leaves "picture 6". Figure 4 would
    // need record 8, but the last is 7.
    for (int r = 0; r < 8; ++r)
        records.push_back("header" + std::to_string(r) + "!!picture " + std::to_string(r));
    Write(records);
    ImageStore store(dir_.Path());
    EXPECT_EQ(store.PictureFile(3), "picture 6");
    EXPECT_EQ(store.PictureFile(0), "picture 0");
    EXPECT_EQ(store.PictureFile(4), std::nullopt) << "a store of 8 records holds 4 figures";
    EXPECT_EQ(store.PictureFile(-1), std::nullopt);
}

TEST_F(ImageStoreTest, ARecordWithNothingAfterItsHeaderHasNoPicture) {
    // Figures 0, 1 and 2 are records 0, 2 and 4, with nine, eight and ten bytes: exactly a header,
    // less than one, and one byte more.
    Write({"123456789", "name", "12345678", "name", "123456789X", "name"});
    ImageStore store(dir_.Path());
    EXPECT_EQ(store.PictureFile(0), std::nullopt);
    EXPECT_EQ(store.PictureFile(1), std::nullopt);
    EXPECT_EQ(store.PictureFile(2), "X");
}

TEST_F(ImageStoreTest, ADamagedIndexGivesNoPicture) {
    Write({"123456789picture"});
    // An entry claiming 4 GiB: nothing is read or allocated for it.
    std::string index(8, '\xff');
    // The first four bytes become zero and the other four stay 0xFF, which makes the huge length.
    index[0] = index[1] = index[2] = index[3] = 0;
    test::WriteFile(dir_ / kImageStoreIndexName, index);
    EXPECT_EQ(ImageStore(dir_.Path()).PictureFile(0), std::nullopt);
}

TEST_F(ImageStoreTest, MissingFilesGiveNoPictureAndAreNotCreated) {
    // Both files missing counts as an empty store, not a failed one.
    ImageStore store(dir_.Path());
    EXPECT_FALSE(store.Store().Failed());
    EXPECT_EQ(store.PictureFile(0), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(dir_ / kImageStoreIndexName));
    EXPECT_FALSE(std::filesystem::exists(dir_ / kImageStoreDataName));

    // Data without its index is different: the store must report failure.
    test::WriteFile(dir_ / kImageStoreDataName, "123456789picture");
    EXPECT_TRUE(ImageStore(dir_.Path()).Store().Failed());
}

TEST_F(ImageStoreTest, AStoreCutShortOrOverwrittenWhileOpenGivesWhatItNowHolds) {
    Write({"header0!!picture 0", "name", "header2!!picture 2", "name"});
    ImageStore store(dir_.Path());
    const std::uint64_t size = std::filesystem::file_size(dir_ / kImageStoreDataName);
    // Cut inside the second picture: the first is whole, the second can no longer be read.
    std::filesystem::resize_file(dir_ / kImageStoreDataName, 18 + 4 + 12);
    EXPECT_EQ(store.PictureFile(0), "picture 0");
    EXPECT_EQ(store.PictureFile(1), std::nullopt);
    // Overwritten in place with other bytes of the old length: they are what is read.
    test::WriteFile(dir_ / kImageStoreDataName, std::string(size, 'x'));
    EXPECT_EQ(store.PictureFile(0), std::string(9, 'x'));
    EXPECT_EQ(store.PictureFile(1), std::string(9, 'x'));
    std::filesystem::resize_file(dir_ / kImageStoreDataName, 0);
    EXPECT_EQ(store.PictureFile(0), std::nullopt);
}

}  // namespace
}  // namespace vg
