#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "models/CrClCalculation.h"
#include "models/CrClInputsLookup.h"

namespace vg {
namespace {

// Takes age, weight, creatinine and height in this order, while CrClInputs starts with the weight
// and has the age fourth.
CrClTexts Form(std::string age, std::string weight, std::string creatinine, std::string height,
               int sex = kFemale) {
    return {std::move(age), std::move(weight), std::move(creatinine), std::move(height), sex};
}

// Every check, each at its limit and just past it, in the order the form makes them: for each
// field in turn its format, then its lower, then its upper bound.
TEST(CrClCalculation, ChecksEachFieldInOrder) {
    constexpr const char* kAgeFormat = "Please specify Age as a number in years.";
    constexpr const char* kWeightFormat = "Please specify Weight as a number in kg.";
    constexpr const char* kCreatinineFormat =
        "Please specify Serum Creatinine as a number in mg/dl.";
    constexpr const char* kHeightFormat = "Please specify Height as a number in inches.";
    struct Case {
        CrClTexts form;
        const char* text;  // nullptr: accepted
    };
    const Case cases[] = {
        {Form("0", "0", "0", "0"), "Please specify Age > 0."},
        {Form("", "", "", ""), "Please specify Age > 0."},
        {Form("-3", "70", "1", "70"), "Please specify Age > 0."},
        {Form("139", "70", "1", "70"), nullptr},
        {Form("140", "70", "1", "70"), "Please specify Age < 140."},
        {Form("99999999999999999999", "70", "1", "70"), "Please specify Age < 140."},
        {Form("139", "0", "0", "0"), "Please specify Weight > 0."},
        {Form("40", "", "1", "70"), "Please specify Weight > 0."},
        {Form("40", "-1e400", "1", "70"), "Please specify Weight > 0."},
        {Form("40", "350", "1", "70"), nullptr},
        {Form("40", "350.01", "1", "70"), "Please specify Weight <= 350 kg."},
        {Form("40", "999999", "1", "70"), "Please specify Weight <= 350 kg."},
        // Too large for a float.
        {Form("40", "1e39", "1", "70"), "Please specify Weight <= 350 kg."},
        {Form("40", "1e400", "1", "70"), "Please specify Weight <= 350 kg."},
        {Form("40", "70", "0.59", "0"), "Please specify Serum Creatinine >= 0.6 mg/dl."},
        {Form("40", "70", "25", "70"), nullptr},
        {Form("40", "70", "25.1", "70"), "Please specify Serum Creatinine <= 25 mg/dl."},
        {Form("40", "70", "0.6", "59.9"), "Please specify Height >= 60 inches."},
        {Form("40", "70", "0.6", "60"), nullptr},
        {Form("40", "70", "1", "96"), nullptr},
        {Form("40", "70", "1", "96.5"), "Please specify Height <= 96 inches."},
        {Form("40", "70", "1", "170"), "Please specify Height <= 96 inches."},
        // Texts that are not one number with the field's unit.
        {Form("abc", "70", "1", "70"), kAgeFormat},
        {Form("40.5", "70", "1", "70"), kAgeFormat},
        {Form("40 yrs", "70", "1", "70"), kAgeFormat},
        {Form("40 kg", "70", "1", "70"), kAgeFormat},
        {Form("40", "nan", "1", "70"), kWeightFormat},
        {Form("40", "inf", "1", "70"), kWeightFormat},
        {Form("40", "0x46", "1", "70"), kWeightFormat},
        {Form("40", "70 lb", "1", "70"), kWeightFormat},
        {Form("40", "1.234,5", "1", "70"), kWeightFormat},
        {Form("40", "kg", "1", "70"), kWeightFormat},
        {Form("40", "70", "1 mmol/l", "70"), kCreatinineFormat},
        {Form("40", "70", "1,2.", "70"), kCreatinineFormat},
        {Form("40", "70", "1", "5 ft"), kHeightFormat},
        {Form("40", "70", "1", "70 cm"), kHeightFormat},
        // A field's format is checked before its bounds, the fields one after the other.
        {Form("abc", "999", "1", "70"), kAgeFormat},
        {Form("40", "999", "abc", "70"), "Please specify Weight <= 350 kg."},
        {Form("40", "70", "30", "5 ft"), "Please specify Serum Creatinine <= 25 mg/dl."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.age + " | " + c.form.weight + " | " + c.form.creatinine + " | " +
                     c.form.height);
        auto read = CrClCalculation::Read(c.form);
        if (!c.text) {
            EXPECT_TRUE(std::holds_alternative<CrClInputs>(read));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<CrClRefusal>(read));
        const auto& refusal = std::get<CrClRefusal>(read);
        EXPECT_EQ(refusal.text, c.text);
        // Each field's messages share the caption and owner of its first one.
        const std::string_view text = refusal.text;
        const CrClField field = text.find(" Age ") != text.npos      ? CrClField::Age
                                : text.find(" Weight ") != text.npos ? CrClField::Weight
                                : text.find(" Serum ") != text.npos  ? CrClField::Creatinine
                                                                     : CrClField::Height;
        EXPECT_EQ(refusal.field, field);
        const bool owned = field == CrClField::Age || field == CrClField::Weight;
        EXPECT_EQ(refusal.caption, owned ? "Error" : "Vantrel Guide");
        EXPECT_EQ(refusal.ownedByForm, owned);
    }
}

TEST(CrClCalculation, ReadsOneNumberAndTheFieldsUnitFromTheFirstTwentyCharacters) {
    struct Case {
        const char* text;
        const char* unit;
        std::optional<float> value;
    };
    const std::string nineteen(19, '0');
    const Case cases[] = {
        {"70.5", "kg", 70.5f},
        {"70,5", "kg", 70.5f},
        {".5", "mg/dl", 0.5f},
        {"70.", "kg", 70.0f},
        {"", "kg", 0.0f},
        {"  65  ", "in", 65.0f},
        {"65in", "in", 65.0f},
        {"65 in", "in", 65.0f},
        {"65   IN", "in", 65.0f},
        {"70KG", "kg", 70.0f},
        {"70 Kg ", "kg", 70.0f},
        {"1,4 mg/dl", "mg/dl", 1.4f},
        {"1.4MG/DL", "mg/dl", 1.4f},
        {"1.5e1", "kg", 15.0f},
        {"1.2346e+05", "kg", 123460.0f},
        {"1e-50", "kg", 0.0f},
        {"1.5e", "kg", std::nullopt},
        {"1 e5", "kg", std::nullopt},
        {"- 5", "kg", std::nullopt},
        {"65 in in", "in", std::nullopt},
        {"65 kg", "in", std::nullopt},
        {",", "kg", std::nullopt},
        // The 21st character and what follows are not read.
        {"7000000000000000000075", "kg", 7e19f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CrClCalculation::ReadMeasure(c.text, c.unit), c.value);
    }
    EXPECT_EQ(CrClCalculation::ReadMeasure("70" + std::string(16, ' ') + "kg", "kg"), 70.0f);
    EXPECT_EQ(CrClCalculation::ReadMeasure("70" + std::string(17, ' ') + "kg", "kg"), std::nullopt);
    EXPECT_EQ(CrClCalculation::ReadMeasure("1e39", "kg"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(CrClCalculation::ReadAge("42 years"), 42);
    EXPECT_EQ(CrClCalculation::ReadAge("42YEARS"), 42);
    EXPECT_EQ(CrClCalculation::ReadAge(nineteen + "4" + "0"), 4);
    EXPECT_EQ(CrClCalculation::ReadAge("99999999999999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(CrClCalculation::ReadAge("-99999999999999999999"), std::numeric_limits<int>::min());
    EXPECT_EQ(CrClCalculation::ReadAge("42,0"), std::nullopt);
    EXPECT_EQ(CrClCalculation::ReadAge("4e1"), std::nullopt);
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

TEST(CrClCalculation, NotesTheActualWeightsClearanceOnlyBelowTheIdealWeight) {
    for (int sex : {kFemale, kMale}) {
        const CrClInputs base{70, 1.3f, 70, 40, sex};
        const float ideal = CrClCalculation::Calculate(base).idealWeight;
        struct Case {
            float weight;
            bool noted;
        };
        const Case cases[] = {{std::nextafter(ideal, 0.0f), true},
                              {ideal, false},
                              {std::nextafter(ideal, 1000.0f), false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(sex) + " " + std::to_string(c.weight));
            CrClInputs inputs = base;
            inputs.weight = c.weight;
            const std::optional<float> noted = CrClCalculation::ActualWeightClearance(inputs);
            // The clearance itself still takes the ideal weight.
            EXPECT_EQ(CrClCalculation::Calculate(inputs).clearance,
                      CrClCalculation::Calculate(base).clearance);
            if (!c.noted) {
                EXPECT_FALSE(noted);
                continue;
            }
            ASSERT_TRUE(noted);
            const float numerator = 100.0f * c.weight;
            const float denominator = 1.3f * 72.0f;
            float expected = numerator / denominator;
            if (sex == kFemale) expected = expected * 0.85f;
            EXPECT_EQ(*noted, expected);
        }
    }
}

TEST(CrClCalculation, ExtrasGiveTheNoteAndTheLineForAChart) {
    const CrClResultExtras plain = CrClCalculation::ExtrasOf({60, 1.4f, 62, 75, kFemale});
    EXPECT_FALSE(plain.actualWeightClearance);
    EXPECT_EQ(plain.copyLine,
              "CrCl 27 ml/min (abnormal, Cockcroft-Gault); age 75 y, female, weight 60 kg (ideal "
              "50 kg), creatinine 1.4 mg/dl, height 62 in");
    // A light patient: 40 ml/min with the ideal 57 kg, 28 with the actual 40 kg.
    const CrClResultExtras light = CrClCalculation::ExtrasOf({40, 1, 65, 80, kFemale});
    ASSERT_TRUE(light.actualWeightClearance);
    EXPECT_EQ(FormatWhole(*light.actualWeightClearance), "28");
    EXPECT_EQ(light.copyLine,
              "CrCl 40 ml/min (abnormal, Cockcroft-Gault), 28 ml/min with the actual weight; age "
              "80 y, female, weight 40 kg (ideal 57 kg), creatinine 1 mg/dl, height 65 in");
    EXPECT_TRUE(CrClCalculation::ExtrasOf({80, 1, 70, 40, kMale})
                    .copyLine.starts_with("CrCl 101 ml/min (normal, Cockcroft-Gault); age 40 y, "
                                          "male, weight 80 kg (ideal 73 kg)"));
}

TEST(CrClCalculation, TheInputsBehindAResultComeFromTheNearestEarlierCalculatorEntry) {
    constexpr int kCalculator = 5;
    constexpr int kResultPage = 9;
    const CrClInputs first{40, 1, 65, 80, kFemale};
    const CrClInputs second{70, 1, 70, 40, kMale};
    History history;
    for (const CrClInputs& inputs : {first, second}) {
        history.AddEntry("calc", kCalculator, inputs.ToRecords(), std::nullopt);
        history.AddEntry("result", kResultPage, CrClCalculation::Calculate(inputs).ToRecords(),
                         std::nullopt);
    }
    const CrClResult firstResult = CrClCalculation::Calculate(first);
    const CrClResult secondResult = CrClCalculation::Calculate(second);
    EXPECT_EQ(FindCrClInputs(history, secondResult, kCalculator)->age, 40);
    EXPECT_EQ(FindCrClInputs(history, firstResult, kCalculator)->age, 80);
    // Back on the first result, the second calculation lies ahead and is not looked at.
    history.GoToEntry(2);
    EXPECT_EQ(FindCrClInputs(history, firstResult, kCalculator)->weight, 40.0f);
    EXPECT_FALSE(FindCrClInputs(history, secondResult, kCalculator));
    EXPECT_FALSE(FindCrClInputs(history, firstResult, kResultPage));
    EXPECT_FALSE(FindCrClInputs(History{}, firstResult, kCalculator));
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
