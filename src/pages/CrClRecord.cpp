/*
 * Packs the calculator's numbers into 16-bit record numbers and back, and holds the obesity test
 * and the rounding that go with them. A float takes two records, low half first, so floats survive
 * the round trip bit for bit. ToRecords and FromRecords of one type must use the same offsets;
 * data already stored depends on them.
 */
#include "pages/CrClRecord.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace vg {

namespace {

// 70.0f has the bits 0x428C0000, so words[0] gets 0x0000 and words[1] gets 0x428C.
void PutFloat(std::uint16_t* words, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    words[0] = static_cast<std::uint16_t>(bits & 0xFFFF);
    words[1] = static_cast<std::uint16_t>(bits >> 16);
}

float GetFloat(const std::uint16_t* words) {
    // Widened before the shift, because a 16-bit value would be promoted to signed int and a set
    // top bit would run into its sign.
    return std::bit_cast<float>(static_cast<std::uint32_t>(words[0]) |
                                static_cast<std::uint32_t>(words[1]) << 16);
}

}  // namespace

std::array<std::uint16_t, CrClInputs::kRecordCount> CrClInputs::ToRecords() const {
    std::array<std::uint16_t, kRecordCount> records{};
    PutFloat(&records[0], weight);
    PutFloat(&records[2], creatinine);
    PutFloat(&records[4], height);
    // Only the low 16 bits are kept: ages from 0 to 65535 come back unchanged, while -1 would
    // return as 65535.
    records[6] = static_cast<std::uint16_t>(age);
    records[7] = static_cast<std::uint16_t>(sex);
    return records;
}

std::optional<CrClInputs> CrClInputs::FromRecords(std::span<const std::uint16_t> records) {
    // The exact count also keeps the fixed indexes below inside the span.
    if (records.size() != kRecordCount) return std::nullopt;
    CrClInputs inputs;
    inputs.weight = GetFloat(&records[0]);
    inputs.creatinine = GetFloat(&records[2]);
    inputs.height = GetFloat(&records[4]);
    inputs.age = records[6];
    inputs.sex = records[7];
    return inputs;
}

std::array<std::uint16_t, CrClResult::kRecordCount> CrClResult::ToRecords() const {
    std::array<std::uint16_t, kRecordCount> records{};
    PutFloat(&records[0], clearance);
    PutFloat(&records[2], idealWeight);
    PutFloat(&records[4], actualWeight);
    return records;
}

std::optional<CrClResult> CrClResult::FromRecords(std::span<const std::uint16_t> records) {
    if (records.size() != kRecordCount) return std::nullopt;
    CrClResult result{GetFloat(&records[0]), GetFloat(&records[2]), GetFloat(&records[4])};
    // A stored history line can hold any bits; a value that is no number has no page.
    if (!std::isfinite(result.clearance) || !std::isfinite(result.idealWeight) ||
        !std::isfinite(result.actualWeight))
        return std::nullopt;
    return result;
}

bool NeedsObesityAdjustment(float actualWeight, float idealWeight) {
    // An ideal weight of 70 kg gives a limit of about 91 kg: 92 needs the adjustment, 90 does not,
    // and a weight equal to the limit does not either.
    const float limit = idealWeight * 1.3f;
    return actualWeight > limit;
}

std::string FormatWhole(float value) {
    // Rounded before printing because "%.0f" alone normally takes halves to the even number and
    // would show 68.5 as 68.
    const double rounded = std::round(static_cast<double>(value));
    // "-0" would read as a sign with nothing behind it.
    if (rounded == 0) return "0";
    // Room enough for the largest float, which has 39 digits, with a sign and the closing null.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}

}  // namespace vg
