#include "models/CrClCalculation.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace vg {

namespace {

// The Cockcroft-Gault formula gives no clearance from this age on.
constexpr int kAgeLimit = 140;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::ranges::equal(text.substr(text.size() - end.size()), end,
                              [](char a, char b) { return Lower(a) == Lower(b); });
}

// The number a field's text holds, in the one form from_chars reads whatever the process
// locale ("." as the point), or nothing when the text is not one number and the field's unit.
std::optional<std::string> NumberText(std::string_view text, std::string_view unit, bool whole) {
    text = Trim(text.substr(0, std::min(text.size(), CrClCalculation::kReadLength)));
    if (text.empty()) return "0";
    if (EndsWithIgnoringCase(text, unit)) text = Trim(text.substr(0, text.size() - unit.size()));
    std::string number;
    std::size_t at = 0;
    const auto take = [&](std::string& into) {
        const std::size_t start = at;
        for (; at < text.size() && IsDigit(text[at]); ++at) into += text[at];
        return at > start;
    };
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        if (text[at++] == '-') number += '-';
    bool digits = take(number);
    if (!whole && at < text.size() && (text[at] == '.' || text[at] == ',')) {
        number += '.';
        ++at;
        digits = take(number) || digits;
    }
    if (!digits) return std::nullopt;
    // The form itself writes values that need more places in exponent notation.
    if (!whole && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        number += 'e';
        if (++at < text.size() && (text[at] == '+' || text[at] == '-')) number += text[at++];
        if (!take(number)) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return number;
}

float ToFloat(double value) {
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(value));
    return static_cast<float>(value);
}

CrClRefusal Refusal(CrClField field, std::string text) {
    // The age and weight boxes belong to the form; the other two stand alone.
    const bool ownedByForm = field == CrClField::Age || field == CrClField::Weight;
    return {field, std::move(text), ownedByForm ? "Error" : "Vantrel Guide", ownedByForm};
}

// How a measure is checked: its unit, the text for a value that is no number, and its limits.
struct MeasureRule {
    CrClField field;
    float CrClInputs::*value;
    const char* unit;
    const char* notANumber;
    double lowest;
    bool lowestRefused;  // the lowest value itself is refused
    const char* tooLow;
    double highest;
    const char* tooHigh;
};

constexpr MeasureRule kMeasureRules[] = {
    {CrClField::Weight, &CrClInputs::weight, "kg", "Please specify Weight as a number in kg.", 0,
     true, "Please specify Weight > 0.", 350, "Please specify Weight <= 350 kg."},
    {CrClField::Creatinine, &CrClInputs::creatinine, "mg/dl",
     "Please specify Serum Creatinine as a number in mg/dl.", 0.6, false,
     "Please specify Serum Creatinine >= 0.6 mg/dl.", 25,
     "Please specify Serum Creatinine <= 25 mg/dl."},
    {CrClField::Height, &CrClInputs::height, "in", "Please specify Height as a number in inches.",
     60, false, "Please specify Height >= 60 inches.", 96, "Please specify Height <= 96 inches."},
};

const std::string& TextOf(const CrClTexts& texts, CrClField field) {
    switch (field) {
        case CrClField::Age:
            return texts.age;
        case CrClField::Weight:
            return texts.weight;
        case CrClField::Creatinine:
            return texts.creatinine;
        case CrClField::Height:
            return texts.height;
    }
    return texts.age;
}

float IdealWeight(const CrClInputs& inputs) {
    const float baseWeight = inputs.sex == kMale ? 50.0f : 45.5f;
    const float heightOver = inputs.height - 60.0f;
    const float heightPart = heightOver * 2.3f;
    return heightPart + baseWeight;
}

float Clearance(const CrClInputs& inputs, float dosingWeight) {
    float clearance = 0;
    if (inputs.creatinine != 0) {
        const float years = static_cast<float>(kAgeLimit - inputs.age);
        const float numerator = years * dosingWeight;
        const float denominator = inputs.creatinine * 72.0f;
        clearance = numerator / denominator;
    }
    if (inputs.sex == kFemale) clearance = clearance * 0.85f;
    return clearance;
}

}  // namespace

std::optional<int> CrClCalculation::ReadAge(std::string_view text) {
    const std::optional<std::string> number = NumberText(text, "years", true);
    if (!number) return std::nullopt;
    const bool negative = number->front() == '-';
    long long value = 0;
    for (char c : *number)
        if (IsDigit(c)) value = std::min<long long>(value * 10 + (c - '0'), INT_MAX + 1LL);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::optional<float> CrClCalculation::ReadMeasure(std::string_view text, std::string_view unit) {
    const std::optional<std::string> number = NumberText(text, unit, false);
    if (!number) return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(number->data(), number->data() + number->size(), value);
    if (error == std::errc::result_out_of_range) {
        // Twenty characters of digits fit a double: only the exponent can take it out of range.
        if (number->find("e-") != std::string::npos) return 0.0f;
        return number->front() == '-' ? -std::numeric_limits<float>::infinity()
                                      : std::numeric_limits<float>::infinity();
    }
    if (error != std::errc()) return std::nullopt;
    return ToFloat(value);
}

std::string CrClCalculation::FormatMeasure(float value) {
    char text[32];
    for (int digits = 4;; ++digits) {
        const auto result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
        std::string shown(text, result.ptr);
        if (digits == 9 || ReadMeasure(shown, "") == value) return shown;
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
    const std::optional<int> age = ReadAge(texts.age);
    if (!age) return Refusal(CrClField::Age, "Please specify Age as a number in years.");
    if (*age <= 0) return Refusal(CrClField::Age, "Please specify Age > 0.");
    if (*age >= kAgeLimit) return Refusal(CrClField::Age, "Please specify Age < 140.");
    inputs.age = *age;
    for (const MeasureRule& rule : kMeasureRules) {
        const std::optional<float> value = ReadMeasure(TextOf(texts, rule.field), rule.unit);
        if (!value) return Refusal(rule.field, rule.notANumber);
        // Each value is compared once it is held in single precision, as it is calculated with.
        const double held = *value;
        if (held < rule.lowest || (rule.lowestRefused && held == rule.lowest))
            return Refusal(rule.field, rule.tooLow);
        if (held > rule.highest) return Refusal(rule.field, rule.tooHigh);
        inputs.*rule.value = *value;
    }
    inputs.sex = texts.sex == kMale ? kMale : kFemale;
    return inputs;
}

CrClResult CrClCalculation::Calculate(const CrClInputs& inputs) {
    // Single precision, every step rounded on its own (the file is built without contraction).
    const float idealWeight = IdealWeight(inputs);
    float dosingWeight = idealWeight;
    if (NeedsObesityAdjustment(inputs.weight, idealWeight)) {
        const float excess = inputs.weight - idealWeight;
        const float share = excess * 0.4f;
        dosingWeight = share + idealWeight;
    }
    return {Clearance(inputs, dosingWeight), idealWeight, inputs.weight};
}

std::optional<float> CrClCalculation::ActualWeightClearance(const CrClInputs& inputs) {
    if (!(inputs.weight < IdealWeight(inputs))) return std::nullopt;
    return Clearance(inputs, inputs.weight);
}

CrClResultExtras CrClCalculation::ExtrasOf(const CrClInputs& inputs) {
    const CrClResult result = Calculate(inputs);
    const std::optional<float> actual = ActualWeightClearance(inputs);
    std::string line = "CrCl " + FormatWhole(result.clearance) + " ml/min (" +
                       (CrClResultPage::IsNormal(result) ? "normal" : "abnormal") +
                       ", Cockcroft-Gault)";
    if (actual) line += ", " + FormatWhole(*actual) + " ml/min with the actual weight";
    line += "; age " + std::to_string(inputs.age) + " y, " +
            (inputs.sex == kMale ? "male" : "female") + ", weight " + FormatMeasure(inputs.weight) +
            " kg (ideal " + FormatWhole(result.idealWeight) + " kg), creatinine " +
            FormatMeasure(inputs.creatinine) + " mg/dl, height " + FormatMeasure(inputs.height) +
            " in";
    return {actual, std::move(line)};
}

}  // namespace vg
