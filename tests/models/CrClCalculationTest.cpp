/*
 * Checks a clearance calculation from the typed texts to the shown numbers. Read turns the texts
 * of the form into inputs, or into a refusal that names the first field out of range; Calculate
 * works out the ideal weight and the clearance from the inputs. Inputs and results also travel as
 * 16-bit words, from which the texts of the form can be rebuilt. Several expected values sit on a
 * rounding edge and hold only for float arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "models/CrClCalculation.h"

namespace vg {
namespace {

// Takes age, weight, creatinine and height in this order, while CrClInputs starts with the weight
// and has the age fourth.
CrClTexts Form(std::string age, std::string weight, std::string creatinine, std::string height,
               int sex = kFemale) {
    return {std::move(age), std::move(weight), std::move(creatinine), std::move(height), sex};
}

TEST(CrClCalculation, ChecksEachFieldAtItsLimitsInOrder) {
    struct Case {
        CrClTexts form;
        const char* text;  // nullptr: accepted
        CrClField field;
        const char* caption;
        bool ownedByForm;
    };
    // Checking stops at the first breach: four zeros give only the age message, and an age of 139
    // moves on to the weight. Creatinine 0.6 and height 60 are just accepted, 0.59 and 59.9 are
    // not.
    const Case cases[] = {
        {Form("0", "0", "0", "0"), "Please specify Age > 0.", CrClField::Age, "Error", true},
        {Form("-3", "70", "1", "70"), "Please specify Age > 0.", CrClField::Age, "Error", true},
        {Form("140", "70", "1", "70"), "Please specify Age < 140.", CrClField::Age, "Error", true},
        {Form("70000", "70", "1", "70"), "Please specify Age < 140.", CrClField::Age, "Error",
         true},
        {Form("139", "0", "0", "0"), "Please specify Weight > 0.", CrClField::Weight, "Error",
         true},
        {Form("40", "70", "0.59", "0"), "Please specify Serum Creatinine >= 0.6 mg/dl.",
         CrClField::Creatinine, "Vantrel Guide", false},
        {Form("40", "70", "0.6", "59.9"), "Please specify Height >= 60 inches.", CrClField::Height,
         "Vantrel Guide", false},
        {Form("40", "70", "0.6", "60"), nullptr, CrClField::Age, "", false},
        // Values that are no finite number below a million read as 0 and are refused.
        {Form("40", "inf", "1", "70"), "Please specify Weight > 0.", CrClField::Weight, "Error",
         true},
        {Form("40", "nan", "1", "70"), "Please specify Weight > 0.", CrClField::Weight, "Error",
         true},
        {Form("40", "1000000", "1", "70"), "Please specify Weight > 0.", CrClField::Weight, "Error",
         true},
        {Form("40", "70", "1e400", "70"), "Please specify Serum Creatinine >= 0.6 mg/dl.",
         CrClField::Creatinine, "Vantrel Guide", false},
        {Form("40", "70", "1", "0x50"), "Please specify Height >= 60 inches.", CrClField::Height,
         "Vantrel Guide", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.age + " " + c.form.weight + " " + c.form.creatinine + " " +
                     c.form.height);
        auto read = CrClCalculation::Read(c.form);
        if (!c.text) {
            EXPECT_TRUE(std::holds_alternative<CrClInputs>(read));
            // An accepted form has no refusal to compare, so the remaining columns of its case are
            // fillers.
            continue;
        }
        // The test has to stop here if the form was accepted, because std::get throws on the wrong
        // alternative.
        ASSERT_TRUE(std::holds_alternative<CrClRefusal>(read));
        const auto& refusal = std::get<CrClRefusal>(read);
        EXPECT_EQ(refusal.text, c.text);
        EXPECT_EQ(refusal.field, c.field);
        EXPECT_EQ(refusal.caption, c.caption);
        EXPECT_EQ(refusal.ownedByForm, c.ownedByForm);
    }
}

TEST(CrClCalculation, ReadsTheLeadingNumberOfTheFirstTwentyCharacters) {
    EXPECT_EQ(CrClCalculation::ReadMeasure("70.5"), 70.5f);
    // A comma serves as the decimal point too.
    EXPECT_EQ(CrClCalculation::ReadMeasure("70,5"), 70.5f);
    EXPECT_EQ(CrClCalculation::ReadMeasure("  65in"), 65.0f);
    EXPECT_EQ(CrClCalculation::ReadMeasure(".5"), 0.5f);
    EXPECT_EQ(CrClCalculation::ReadMeasure("1.5e1"), 15.0f);
    // An exponent mark without digits is left out of the number.
    EXPECT_EQ(CrClCalculation::ReadMeasure("1.5e"), 1.5f);
    EXPECT_EQ(CrClCalculation::ReadMeasure("abc"), 0.0f);
    EXPECT_EQ(CrClCalculation::ReadMeasure("999999.9"), 999999.9f);
    // The limit of a million applies to the size of the number, whatever its sign.
    EXPECT_EQ(CrClCalculation::ReadMeasure("-1e7"), 0.0f);
    // The 21st character is not read.
    const std::string nineteen(19, '0');
    // Nineteen zeros and the 7 fill the 20 characters; reading on would give 75.
    EXPECT_EQ(CrClCalculation::ReadMeasure(nineteen + "7" + "5"), 7.0f);
    EXPECT_EQ(CrClCalculation::ReadAge(nineteen + "4" + "0"), 4);
    EXPECT_EQ(CrClCalculation::ReadAge("42 years"), 42);
    // A number too large for an int stops at the limit instead of wrapping. In the negative case
    // the sign takes one of the 20 characters, and the 19 digits left are still far out of range.
    EXPECT_EQ(CrClCalculation::ReadAge("99999999999999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(CrClCalculation::ReadAge("-99999999999999999999"), std::numeric_limits<int>::min());
    EXPECT_EQ(CrClCalculation::ReadAge("x"), 0);
}

TEST(CrClCalculation, WorksTheClearanceOutInSinglePrecision) {
    struct Case {
        CrClInputs inputs;
        float ideal;
        float clearance;
    };
    // The clearance is (140 - age) * weight / (72 * creatinine), times 0.85 for women. Age 40 and
    // creatinine 1 leave 100 * weight / 72, so 73 kg gives about 101.4.
    const Case cases[] = {
        // 70 kg is not above 130% of the ideal 73 kg: the ideal weight is used.
        {{70, 1, 70, 40, kMale}, 73.0f, 100.0f * 73.0f / 72.0f},
        {{70, 1, 70, 40, kFemale}, 68.5f, 100.0f * 68.5f / 72.0f * 0.85f},
        // Adjusted: (120 - 73) x 0.4 + 73 = 91.8 kg.
        {{120, 1, 70, 40, kMale}, 73.0f, 100.0f * 91.8f / 72.0f},
        // 130% of 73 kg rounds below 94.9 in single precision: 94.9 kg is adjusted.
        {{94.9f, 1, 70, 40, kMale}, 73.0f, 100.0f * 81.76f / 72.0f},
    };
    for (const Case& c : cases) {
        const CrClResult result = CrClCalculation::Calculate(c.inputs);
        EXPECT_FLOAT_EQ(result.idealWeight, c.ideal);
        EXPECT_NEAR(result.clearance, c.clearance, 1e-3);
        // The weight is reported as entered even where an adjusted one went into the clearance:
        // 120 in the third case, not 91.8.
        EXPECT_EQ(result.actualWeight, c.inputs.weight);
    }
}

// The ideal weight here is 57 kg, and 76.5 kg is above 130% of it (74.1), so the adjusted weight
// is 19.5 * 0.4 + 57 = 64.8 kg. The creatinine of 0.85 cancels the factor 0.85, which leaves 100 *
// 64.8 / 72 = 90, exactly on the limit, and the rounding decides.
TEST(CrClCalculation, TheBorderlineCaseIsDecidedInSinglePrecision) {
    // Worked in double precision this gives just below 90 and an abnormal verdict.
    const CrClResult result = CrClCalculation::Calculate({76.5f, 0.85f, 65, 40, kFemale});
    EXPECT_GE(static_cast<double>(result.clearance), 90.0);
}

TEST(CrClCalculation, RecordsTravelAsLittleEndianWords) {
    const CrClInputs inputs{70, 1, 65.5f, 40, kMale};
    // Each float takes two words, the low one first; age and sex take one each, which makes 3 * 2
    // + 2 = 8.
    const auto records = inputs.ToRecords();
    // 70.0f is 0x428C0000, 1.0f 0x3F800000, 65.5f 0x42830000.
    EXPECT_EQ(records, (std::array<std::uint16_t, 8>{0, 0x428C, 0, 0x3F80, 0, 0x4283, 40, 2}));
    const auto back = CrClInputs::FromRecords(records);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->weight, 70.0f);
    EXPECT_EQ(back->height, 65.5f);
    EXPECT_EQ(back->age, 40);
    EXPECT_EQ(back->sex, kMale);

    const CrClResult result{101.4f, 73, 70};
    EXPECT_EQ(CrClResult::FromRecords(result.ToRecords())->clearance, 101.4f);
    // The first two words form 0x7FC00000, a NaN, which must be refused although the count of six
    // words is right.
    const std::uint16_t notANumber[6] = {0, 0x7FC0, 0, 0, 0, 0};
    EXPECT_FALSE(CrClResult::FromRecords(notANumber));
    // The eight words of the inputs do not fit a result, which has six.
    EXPECT_FALSE(CrClResult::FromRecords(inputs.ToRecords()));
}

TEST(CrClCalculation, FormShowsTheCarriedInputsOrAFreshForm) {
    // One word is too few for a set of inputs, so the form starts afresh with zeros and kFemale.
    EXPECT_EQ(CrClCalculation::TextsOf(CrClCalculation::InputsOf(std::vector<std::uint16_t>{0})),
              Form("0", "0", "0", "0", kFemale));
    // The float nearest to 0.6 lies slightly above it, yet the text has to come back without the
    // extra digits.
    const CrClInputs inputs{123.45f, 0.6f, 170, 40, kMale};
    // 123.45 needs more than four digits to come back as typed.
    EXPECT_EQ(CrClCalculation::TextsOf(CrClCalculation::InputsOf(inputs.ToRecords())),
              Form("40", "123.45", "0.6", "170", kMale));
}

TEST(CrClCalculation, WholeNumbersRoundHalvesAwayFromZero) {
    // Rounding halves to the even neighbour would give 68 here and 178 on the next line.
    EXPECT_EQ(FormatWhole(68.5f), "69");
    EXPECT_EQ(FormatWhole(178.5f), "179");
    EXPECT_EQ(FormatWhole(89.6f), "90");
    EXPECT_EQ(FormatWhole(80.4f), "80");
    // A value that rounds to zero from below shows no minus sign.
    EXPECT_EQ(FormatWhole(-0.2f), "0");
}

}  // namespace
}  // namespace vg
