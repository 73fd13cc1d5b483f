#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vg {

// Sex as the calculator records it.
enum CrClSex : int { kFemale = 1, kMale = 2 };

// The calculator's inputs as they travel in a navigation request and the history: 16 bytes
// as 8 record numbers, little-endian as the handheld wrote them.
struct CrClInputs {
    float weight = 0;      // kg
    float creatinine = 0;  // mg/dl
    float height = 0;      // inches
    int age = 0;           // years
    int sex = kFemale;

    static constexpr int kRecordCount = 8;
    std::array<std::uint16_t, kRecordCount> ToRecords() const;
    // Nothing unless there are exactly 8 record numbers.
    static std::optional<CrClInputs> FromRecords(std::span<const std::uint16_t> records);
};

// What the result page shows: 12 bytes as 6 record numbers.
struct CrClResult {
    float clearance = 0;     // ml/min
    float idealWeight = 0;   // kg
    float actualWeight = 0;  // kg

    static constexpr int kRecordCount = 6;
    std::array<std::uint16_t, kRecordCount> ToRecords() const;
    // Nothing unless there are exactly 6 record numbers holding finite values.
    static std::optional<CrClResult> FromRecords(std::span<const std::uint16_t> records);
};

// The obesity test of the calculator and the result page: the actual weight is more than 130%
// of the ideal, in single precision.
bool NeedsObesityAdjustment(float actualWeight, float idealWeight);

// A value to the nearest whole number, halves away from zero ("68.5" shows 69).
std::string FormatWhole(float value);

}  // namespace vg
