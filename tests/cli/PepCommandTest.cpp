#include <gtest/gtest.h>

#include <sstream>

#include "cli/VgTool.h"
#include "support/Fixtures.h"
#include "support/PepHandbook.h"
#include "support/TempDir.h"

namespace vg {
namespace {

class PepCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { test::WriteHandbook(test::PepHandbook(), dir_.Path()); }

    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        args.insert(args.begin(), {"--content", dir_.Path().string(), "pep"});
        return RunVgtool(args, out_, err_);
    }

    test::TempDir dir_;
    std::ostringstream out_, err_;
};

TEST_F(PepCommandTest, TapsThroughToTheRecommendation) {
    ASSERT_EQ(Run({"PEP_01", "2000000", "1004004", "1007000"}), 0) << err_.str();
    const std::string out = out_.str();
    EXPECT_TRUE(out.starts_with("HIV Post-Exposure Prophylaxis\n<HTML><HEAD></HEAD>")) << out;
    EXPECT_NE(out.find(": <B>EC 3</B>"), std::string::npos);
    EXPECT_TRUE(out.ends_with("See <A HREF='L0a0000'>Target</A></FONT></BODY></HTML>\n")) << out;
    // The table is given by number here, and "new" as the last step must leave no trace of the EC
    // 3 choice.
    ASSERT_EQ(Run({"4", "2000000", "1004004", "new"}), 0);
    EXPECT_EQ(out_.str().find("EC 3"), std::string::npos);
}

TEST_F(PepCommandTest, RecommendationByCodes) {
    EXPECT_EQ(Run({"PEP_01", "--codes", "1", "2"}), 0);
    EXPECT_EQ(out_.str(), "Rec 1-2\n");
    EXPECT_EQ(Run({"PEP_01", "--codes", "2", "1"}), 1);
    EXPECT_EQ(out_.str(), "");
    // One code for each of the two questions, no fewer and no more.
    for (std::vector<std::string> args : {std::vector<std::string>{"PEP_01", "--codes", "1"},
                                          {"PEP_01", "--codes"},
                                          {"PEP_01", "--codes", "1", "2", "3"}}) {
        EXPECT_EQ(Run(args), 64);
        EXPECT_EQ(out_.str(), "");
        EXPECT_NE(err_.str().find("--codes takes 2 answer codes"), std::string::npos);
    }
    EXPECT_EQ(Run({"Target"}), 3);
    EXPECT_EQ(Run({"Nothing"}), 1);
}

}  // namespace
}  // namespace vg
