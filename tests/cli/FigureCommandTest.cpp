/*
 * Builds an image store of two figures in a temporary directory and checks the figure command on
 * it. Figure 0 holds bytes of no known picture format and figure 1 a tiny GIF, so both kinds of
 * report are covered. The command must leave the index file as it was, and wrong numbers or
 * options must give distinct statuses.
 */
#include <gtest/gtest.h>

#include "authoring/RecordStoreFiles.h"
#include "cli/VgtoolRun.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "userdata/ImageStore.h"

namespace vg {
namespace {

using test::Vgtool;

// A 1 x 1 GIF: the store's picture of figure 1.
const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
    "D\x01\x00;",
    29);

class FigureCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The records go in pairs of picture and name. Nine header bytes come before the picture,
        // so the 16 bytes of the first record leave the 7 bytes reported for figure 0.
        const RecordStoreFiles files =
            BuildRecordStore({"header123garbage", "a.png", "header123" + kGif, "b.gif"});
        test::WriteFile(dir_ / kImageStoreIndexName, files.index);
        test::WriteFile(dir_ / kImageStoreDataName, files.data);
    }
    std::string Dir() const { return dir_.Path().string(); }

    test::TempDir dir_;
};

TEST_F(FigureCommandTest, PrintsAndWritesAPictureWithoutChangingTheStore) {
    // Read before the run, so that the comparison afterwards can show a change.
    const std::string index = test::ReadFile(dir_ / kImageStoreIndexName);
    const auto out = dir_ / "figure.gif";
    const test::Outcome run = Vgtool({"--content", Dir(), "figure", "1", "--out", out.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "GIF 1 x 1, 29 bytes\n");
    EXPECT_EQ(test::ReadFile(out), kGif);
    EXPECT_EQ(test::ReadFile(dir_ / kImageStoreIndexName), index);

    EXPECT_EQ(Vgtool({"--content", Dir(), "figure", "0"}).out,
              "not a PNG, JPEG, GIF or BMP file, 7 bytes\n");
}

TEST_F(FigureCommandTest, ReportsWhatItCannotDo) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    for (const Case& c : {
             Case{{"figure", "2"}, 1, "figure 2 has no picture in the image store (2 figures)\n"},
             Case{{"figure", "-1"}, 64, ""},
             Case{{"figure", "1", "--in", "x"}, 64, ""},
         }) {
        std::vector<std::string> args = {"--content", Dir()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::Outcome run = Vgtool(args);
        EXPECT_EQ(run.status, c.status);
        // An empty expected text means that the message is not compared, not that there must be
        // none.
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
    }
    // Done last because the cases above need the whole store.
    std::filesystem::remove(dir_ / kImageStoreIndexName);
    EXPECT_EQ(Vgtool({"--content", Dir(), "figure", "0"}).status, 2);
}

}  // namespace
}  // namespace vg
