/*
 * Turns typed texts into checked inputs and works out a Cockcroft-Gault creatinine clearance from
 * them. Read parses and checks age, weight, creatinine and height in that order and returns the
 * first refusal; Calculate itself guards only against a zero creatinine. TextsOf goes the other
 * way, with FormatMeasure looking for digits that ReadMeasure turns back into the same value.
 * InputsOf decodes stored records and falls back to default inputs when they cannot be decoded.
 */
#include "models/CrClCalculation.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace vg {

namespace {

// Measures of this size or more read as 0, which the checks in Read then refuse.
constexpr double kMeasureLimit = 1e6;
// The Cockcroft-Gault formula gives no clearance from this age on.
constexpr int kAgeLimit = 140;

// Characters past the limit are dropped before parsing, even in the middle of a number.
std::string_view ReadPart(std::string_view text) {
    return text.substr(0, std::min(text.size(), CrClCalculation::kReadLength));
}

std::size_t SkipSpace(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Takes the leading whole number and ignores what follows: "45y" gives 45 and "12.9" gives 12.
// Text without a leading number gives 0, which Read refuses.
int CrClCalculation::ReadAge(std::string_view text) {
    text = ReadPart(text);
    std::size_t at = SkipSpace(text);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    // The cap keeps value * 10 from overflowing on long digit runs; one above INT_MAX still lets a
    // negative number reach INT_MIN.
    for (; at < text.size() && IsDigit(text[at]); ++at)
        value = std::min<long long>(value * 10 + (text[at] - '0'), INT_MAX + 1LL);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

float CrClCalculation::ReadMeasure(std::string_view text) {
    text = ReadPart(text);
    std::size_t at = SkipSpace(text);
    // The number is copied in the one form from_chars reads, whatever the process locale.
    std::string number;
    // from_chars does not accept a leading plus sign, so it is skipped and only a minus is copied.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '-') number += '-';
        ++at;
    }
    bool digits = false;
    for (; at < text.size() && IsDigit(text[at]); ++at, digits = true) number += text[at];
    // A comma counts as the decimal point, never as a thousands separator: "1,500" reads as 1.5.
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        number += '.';
        for (++at; at < text.size() && IsDigit(text[at]); ++at, digits = true) number += text[at];
    }
    // Digits on either side of the point are enough, so ".5" and "5." pass, while a lone sign or
    // point reads as 0.
    if (!digits) return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        std::string part = "e";
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            part += text[exponent++];
        // The exponent counts only when it has a digit: "5e1" is 50, but "5e" and "5e+" read as 5.
        if (exponent < text.size() && IsDigit(text[exponent])) {
            for (; exponent < text.size() && IsDigit(text[exponent]); ++exponent)
                part += text[exponent];
            number += part;
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number outside the range of double comes back as an error and reads as 0 too.
    if (error != std::errc() || !std::isfinite(value) || std::fabs(value) >= kMeasureLimit)
        return 0;
    return static_cast<float>(value);
}

// Starts with 4 significant digits and adds one until the text reads back as the same float:
// 123.456 fails as "123.5" and "123.46" and is shown with 6. Nine digits tell any two floats
// apart, and stopping there also ends the loop for values that ReadMeasure turns into 0.
std::string CrClCalculation::FormatMeasure(float value) {
    char text[32];
    for (int digits = 4;; ++digits) {
        const auto result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
        std::string shown(text, result.ptr);
        if (digits == 9 || ReadMeasure(shown) == value) return shown;
    }
}

CrClInputs CrClCalculation::InputsOf(std::span<const std::uint16_t> records) {
    return CrClInputs::FromRecords(records).value_or(CrClInputs{});
}

CrClTexts CrClCalculation::TextsOf(const CrClInputs& inputs) {
    // A sex other than kMale becomes kFemale, here as in Read.
    return {std::to_string(inputs.age), FormatMeasure(inputs.weight),
            FormatMeasure(inputs.creatinine), FormatMeasure(inputs.height),
            inputs.sex == kMale ? kMale : kFemale};
}

std::variant<CrClInputs, CrClRefusal> CrClCalculation::Read(const CrClTexts& texts) {
    CrClInputs inputs;
    inputs.age = ReadAge(texts.age);
    if (inputs.age <= 0)
        return CrClRefusal{CrClField::Age, "Please specify Age > 0.", "Error", true};
    if (inputs.age >= kAgeLimit)
        return CrClRefusal{CrClField::Age, "Please specify Age < 140.", "Error", true};
    // Each value is compared once it is held in single precision, as it is calculated with.
    inputs.weight = ReadMeasure(texts.weight);
    if (static_cast<double>(inputs.weight) <= 0)
        return CrClRefusal{CrClField::Weight, "Please specify Weight > 0.", "Error", true};
    inputs.creatinine = ReadMeasure(texts.creatinine);
    // A typed 0.6 is held as about 0.60000002, so it passes this comparison with the double 0.6.
    if (static_cast<double>(inputs.creatinine) < 0.6)
        return CrClRefusal{CrClField::Creatinine, "Please specify Serum Creatinine >= 0.6 mg/dl.",
                           "Vantrel Guide", false};
    inputs.height = ReadMeasure(texts.height);
    if (static_cast<double>(inputs.height) < 60)
        return CrClRefusal{CrClField::Height, "Please specify Height >= 60 inches.",
                           "Vantrel Guide", false};
    inputs.sex = texts.sex == kMale ? kMale : kFemale;
    return inputs;
}

CrClResult CrClCalculation::Calculate(const CrClInputs& inputs) {
    // Single precision, every step rounded on its own (the file is built without contraction).
    const float baseWeight = inputs.sex == kMale ? 50.0f : 45.5f;
    // For a man of 70 inches, 10 over 60 times 2.3 gives 23, and adding 50 gives an ideal weight
    // of 73.
    const float heightOver = inputs.height - 60.0f;
    const float heightPart = heightOver * 2.3f;
    const float idealWeight = heightPart + baseWeight;
    float dosingWeight = idealWeight;
    if (NeedsObesityAdjustment(inputs.weight, idealWeight)) {
        // Only 40% of the excess counts: a weight of 100 against an ideal 73 gives 27 * 0.4 + 73 =
        // 83.8.
        const float excess = inputs.weight - idealWeight;
        const float share = excess * 0.4f;
        dosingWeight = share + idealWeight;
    }
    float clearance = 0;
    // With a zero creatinine the clearance stays 0 instead of dividing by zero. At age 40, dosing
    // weight 83.8 and creatinine 1 it is 100 * 83.8 / 72, about 116.4.
    if (inputs.creatinine != 0) {
        const float years = static_cast<float>(kAgeLimit - inputs.age);
        const float numerator = years * dosingWeight;
        const float denominator = inputs.creatinine * 72.0f;
        clearance = numerator / denominator;
    }
    if (inputs.sex == kFemale) clearance = clearance * 0.85f;
    // The weight returned is the one entered, not the dosing weight used above.
    return {clearance, idealWeight, inputs.weight};
}

}  // namespace vg
