/*
 * Checks the include rules on the project's own src folder and on small trees written to a
 * temporary directory. CheckIncludeRules works from the layers.txt of the root it is given and
 * returns its findings as messages, so an empty list means that the tree keeps the rules. In the
 * fixture, Write has to put layers.txt and the sources in place before Check.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/IncludeRules.h"
#include "support/TempDir.h"

namespace vg {
namespace {

TEST(IncludeRules, EveryIncludeOfTheSourcesKeepsToItsLayer) {
    const std::vector<std::string> problems = test::CheckIncludeRules(VG_SOURCE_DIR "/src");
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

class IncludeRulesFixture : public ::testing::Test {
  protected:
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir_ / path).parent_path());
        std::ofstream(dir_ / path) << text;
    }
    std::vector<std::string> Check() { return test::CheckIncludeRules(dir_.Path()); }

    test::TempDir dir_;
};

TEST_F(IncludeRulesFixture, RefusesWhatGoesUpOrAcross) {
    // A line names a folder and then the folders it builds on.
    Write("layers.txt",
          "# ground first\n"
          "base     [no Qt]\n"
          "views/common     base\n"
          "views/html       views/common\n"
          "views/home       views/common\n"
          "top              views/html views/home\n");
    Write("base/A.h", "#pragma once\n#include <string>\n");
    Write("views/common/B.h", "#include \"base/A.h\"\n#include <QWidget>\n");
    Write("views/html/C.cpp", "#include \"views/common/B.h\"\n#include \"base/A.h\"\n");
    // Indirect layers count: top reaches base through views/html and views/common. C.h is never
    // written, so the path in the include is enough for the check.
    Write("top/D.cpp", "#include \"views/html/C.h\"\n#include \"base/A.h\"\n");
    EXPECT_TRUE(Check().empty());

    Write("base/Up.cpp", "#include \"top/D.h\"\n#include <QString>\n");
    Write("views/html/Across.cpp", "  #include \"views/home/E.h\"\n#include \"Plain.h\"\n");
    Write("Loose.cpp", "\n");
    // The order of the messages is compared too. The files from above are still there and add
    // none.
    EXPECT_EQ(Check(), (std::vector<std::string>{
                           "Loose.cpp: lies in no folder of layers.txt",
                           "base/Up.cpp:1: base may not include top/D.h (top is not below it)",
                           "base/Up.cpp:2: base is free of Qt but includes <QString>",
                           "views/html/Across.cpp:1: views/html may not include views/home/E.h "
                           "(views/home is not below it)",
                           "views/html/Across.cpp:2: \"Plain.h\" names no folder of layers.txt",
                       }));
}

TEST_F(IncludeRulesFixture, AFolderBuildsOnlyOnEarlierLines) {
    // The second line is accepted because low stands above it. Two folders can therefore never
    // build on each other.
    Write("layers.txt", "low   high\nhigh  low\n");
    EXPECT_EQ(Check(), (std::vector<std::string>{
                           (dir_ / "layers.txt").string() +
                               ":1: low builds on high, which no earlier line names",
                       }));
}

}  // namespace
}  // namespace vg
