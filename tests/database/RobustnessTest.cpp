#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "database/ContentDatabase.h"
#include "support/ContentWalk.h"
#include "support/FileBytes.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

using test::ReadFile;
using test::WriteFile;

// Damaged content files (cut short, or with bytes changed) must read as zeros and empty
// texts, never outside the files. Run under the sanitizer build this also proves every
// access stays in bounds.
class RobustnessTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        test::WriteHandbook(test::DemoHandbook(), dir_.Path());
        original_ = ReadFile(dir_ / GetParam());
    }
    void ReadAll() {
        ContentDatabase database;
        database.OpenDatabase(dir_.Path());
        test::ReadEverything(database);
    }
    test::TempDir dir_;
    std::string original_;
};

TEST_P(RobustnessTest, TruncatedFile) {
    for (std::size_t length = 0; length <= original_.size(); length += 7) {
        WriteFile(dir_ / GetParam(), original_.substr(0, length));
        ReadAll();
    }
}

TEST_P(RobustnessTest, CorruptedBytes) {
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        std::string damaged = original_;
        for (int flips = 0; flips < 4; ++flips)
            damaged[random() % damaged.size()] = static_cast<char>(random() % 2 ? 0xFF : random());
        WriteFile(dir_ / GetParam(), damaged);
        ReadAll();
    }
}

INSTANTIATE_TEST_SUITE_P(EachFile, RobustnessTest,
                         ::testing::Values("Struct.pdb", "Data.pdb", "Strings.pdb"));

}  // namespace
}  // namespace vg
