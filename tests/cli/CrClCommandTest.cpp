#include <gtest/gtest.h>

#include <sstream>

#include "cli/VgTool.h"
#include "database/ColumnType.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace vg {
namespace {

class CrClCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HandbookModel handbook;
        // The order fixes the table fields: the calculator is 01, T10d_01 is 02 and T17a_01 is 03,
        // which is why the normal verdict links to L020000.
        for (const char* name : {"CrClCalculator", "T10d_01", "T17a_01"}) {
            PageModel page{std::string("Page ") + name, 2001, {}};
            page.tables.push_back(test::MakeTable(name, {kText}, {{test::Txt("text")}}));
            handbook.pages.push_back(page);
        }
        test::WriteHandbook(handbook, dir_.Path());
    }

    int Run(std::vector<std::string> args) {
        // Both streams are emptied first, so the checks after a run see that run's text alone.
        out_.str("");
        err_.str("");
        args.insert(args.begin(), {"--content", dir_.Path().string(), "crcl"});
        return RunVgtool(args, out_, err_);
    }

    test::TempDir dir_;
    std::ostringstream out_, err_;
};

TEST_F(CrClCommandTest, PrintsTheVerdictThePageAndTheHistoryLines) {
    ASSERT_EQ(
        Run({"--age", "40", "--weight", "70", "--creatinine", "1", "--height", "70", "--male"}), 0)
        << err_.str();
    std::istringstream lines(out_.str());
    std::string line;
    std::getline(lines, line);
    // The value agrees with the Cockcroft-Gault formula on ideal weight: 50 + 2.3 * 10 = 73 kg,
    // and 100 * 73 / 72 is about 101. The entered 70 kg would give 97.
    EXPECT_EQ(line, "101\tnormal\tL020000");
    std::getline(lines, line);
    EXPECT_EQ(line, "Creatinine Clearance (CrCl) Calculator - results");
    std::getline(lines, line);
    EXPECT_TRUE(line.starts_with("<HTML><BODY LINK=#086BE7>")) << line;
    EXPECT_NE(line.find("Within normal limits: 101ml/min"), std::string::npos);
    EXPECT_NE(line.find("<A HREF='L020000'>Page T10d_01</A>"), std::string::npos);
    // The calculator page is table 0; the result page, a program page, follows the handbook's
    // seven tables (three pages, the two unique-id tables, the page-info table, the catalog).
    std::getline(lines, line);
    EXPECT_EQ(line,
              "HItem=010008"
              "0000428c"
              "00003f80"
              "0000428c"
              "0028"
              "0002"
              "|Creatinine Clearance (CrCl) Calculator");
    std::getline(lines, line);
    // Seven tables take the fields 01 to 07, so the result page gets 08.
    EXPECT_TRUE(line.starts_with("HItem=080006")) << out_.str();
    EXPECT_TRUE(line.ends_with("|Creatinine Clearance (CrCl) Calculator - results")) << line;
}

TEST_F(CrClCommandTest, ARefusalNamesItsCaptionAndFails) {
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(err_.str(), "Error: Please specify Age > 0.\n");
    EXPECT_EQ(Run({"--age", "40", "--weight", "70,5", "--creatinine", "1", "--height", "59.9"}), 1);
    EXPECT_EQ(err_.str(), "Vantrel Guide: Please specify Height >= 60 inches.\n");
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(Run({"--age", "40", "--weight", "999999", "--creatinine", "1", "--height", "70"}), 1);
    EXPECT_EQ(err_.str(), "Error: Please specify Weight <= 350 kg.\n");
    EXPECT_EQ(Run({"--age", "40", "--weight", "70 lb", "--creatinine", "1", "--height", "70"}), 1);
    EXPECT_EQ(err_.str(), "Error: Please specify Weight as a number in kg.\n");
    EXPECT_EQ(Run({"--age"}), 64);
}

TEST_F(CrClCommandTest, ALightPatientsPageNotesTheActualWeightsClearance) {
    ASSERT_EQ(Run({"--age", "80", "--weight", "40 kg", "--creatinine", "1", "--height", "65 IN"}),
              0)
        << err_.str();
    EXPECT_TRUE(out_.str().starts_with("40\tabnormal\tL030000\n")) << out_.str();
    EXPECT_NE(out_.str().find("<B>Note: </B><BR><blockquote>The actual weight is below the ideal "
                              "body weight, so this estimate may be high. With the actual "
                              "weight: 28ml/min.</blockquote><BR><BR><A HREF='L030000'>"),
              std::string::npos)
        << out_.str();
}

}  // namespace
}  // namespace vg
