/*
 * Checks how a scale factor is parsed from text and then chosen from three sources: the argument,
 * the environment variable and the value remembered in the config directory. The parsing test
 * feeds strings straight to ParseWindowScale. The others call ChooseWindowScale several times on
 * one directory, so what one call stores is what a later one finds. The environment belongs to the
 * whole process, so the fixture clears the variable after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/DesktopSettings.h"
#include "platform/WindowScale.h"
#include "support/TempDir.h"

namespace vg {
namespace {

TEST(WindowScale, FactorsFromOneToFourInQuarterSteps) {
    const std::pair<const char*, double> good[] = {
        {"1", 1}, {"1.25", 1.25}, {"1.5", 1.5}, {"2", 2}, {"2.75", 2.75}, {"4", 4}, {"4.00", 4},
    };
    for (const auto& [text, factor] : good) EXPECT_EQ(ParseWindowScale(text), factor) << text;
    // The numbers 0.75 and 4.25 lie one step outside the range and 1.1 falls between two steps.
    // Signs, spaces, exponents and hexadecimal are refused even where the value would fit, as with
    // 1e0 for 1.
    for (const char* text : {"", "0", "0.75", "9", "4.25", "1.1", "abc", "2x", " 2", "+2", "-1",
                             "1e0", "inf", "nan", "0x2"})
        EXPECT_EQ(ParseWindowScale(text), std::nullopt) << text;
    EXPECT_EQ(BadWindowScale("9"), "bad scale factor \"9\": give 1 to 4 in steps of 0.25");
}

// Each case starts from a config directory with nothing remembered.
class WindowScaleChoiceTest : public ::testing::Test {
  protected:
    void TearDown() override { unsetenv("VANTREL_SCALE"); }
    std::filesystem::path File() const { return config_ / DesktopSettings::kFileName; }

    test::TempDir config_;
};

TEST_F(WindowScaleChoiceTest, AFactorGivenIsRememberedForTheNextStart) {
    EXPECT_EQ(ChooseWindowScale(std::nullopt, config_.Path()).factor, std::nullopt);
    EXPECT_EQ(ChooseWindowScale(2.5, config_.Path()).factor, 2.5);
    EXPECT_EQ(ChooseWindowScale(std::nullopt, config_.Path()).factor, 2.5);

    setenv("VANTREL_SCALE", "1.75", 1);
    // The environment's 1.75 wins over the remembered 2.5.
    EXPECT_EQ(ChooseWindowScale(std::nullopt, config_.Path()).factor, 1.75);
    EXPECT_EQ(ChooseWindowScale(3, config_.Path()).factor, 3);  // the option comes first
    unsetenv("VANTREL_SCALE");
    // The argument 3 replaced the remembered 2.5 even though the variable was set during that
    // call.
    EXPECT_EQ(ChooseWindowScale(std::nullopt, config_.Path()).factor, 3);
}

TEST_F(WindowScaleChoiceTest, ABadEnvironmentValueIsAnErrorAndChangesNothing) {
    ChooseWindowScale(2, config_.Path());
    setenv("VANTREL_SCALE", "9", 1);
    const WindowScaleChoice choice = ChooseWindowScale(std::nullopt, config_.Path());
    EXPECT_EQ(choice.error, "VANTREL_SCALE: bad scale factor \"9\": give 1 to 4 in steps of 0.25");
    unsetenv("VANTREL_SCALE");
    // The 2 stored by the first call is still there, so the failed call wrote nothing over it.
    EXPECT_EQ(ChooseWindowScale(std::nullopt, config_.Path()).factor, 2);
}

TEST_F(WindowScaleChoiceTest, ABadRememberedValueIsPassedOver) {
    // 17 is above the limit of 4. Unlike a bad environment value, a bad remembered one gives
    // neither a factor nor an error.
    std::ofstream(File()) << "[Window]\nScale=17\n";
    const WindowScaleChoice choice = ChooseWindowScale(std::nullopt, config_.Path());
    EXPECT_EQ(choice.factor, std::nullopt);
    EXPECT_EQ(choice.error, "");
}

}  // namespace
}  // namespace vg
