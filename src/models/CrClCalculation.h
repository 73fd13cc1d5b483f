#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "pages/CrClRecord.h"
#include "pages/CrClResultPage.h"

namespace vg {

// The calculator's form as typed: the four edits and the sex chosen.
struct CrClTexts {
    std::string age;
    std::string weight;
    std::string creatinine;
    std::string height;
    int sex = kFemale;

    bool operator==(const CrClTexts&) const = default;
};

enum class CrClField { Age, Weight, Creatinine, Height };

// A value the calculator refuses: the field to go back to and the message box to show.
struct CrClRefusal {
    CrClField field;
    std::string text;
    std::string caption;
    bool ownedByForm;  // the box belongs to the form rather than standing alone
};

// The creatinine clearance by Cockcroft-Gault with the ideal-body-weight correction, and how
// the form reads, checks and shows its values. The reader's form and `vgtool crcl` share it.
class CrClCalculation {
  public:
    static constexpr const char* kTitle = "Creatinine Clearance (CrCl) Calculator";
    // Only this many characters of an edit are read.
    static constexpr std::size_t kReadLength = 20;

    // The form for a navigation: the carried inputs with 8 record numbers, else a fresh form.
    static CrClInputs InputsOf(std::span<const std::uint16_t> records);
    static CrClTexts TextsOf(const CrClInputs& inputs);
    // Reads and checks the form field by field, in the order the user is told about them.
    static std::variant<CrClInputs, CrClRefusal> Read(const CrClTexts& texts);
    static CrClResult Calculate(const CrClInputs& inputs);
    // The clearance with the actual weight as the dosing weight, when that weight is below the
    // ideal one and the estimate may therefore be high.
    static std::optional<float> ActualWeightClearance(const CrClInputs& inputs);
    // What the result page adds when it knows the inputs behind its result.
    static CrClResultExtras ExtrasOf(const CrClInputs& inputs);

    // A field's text, cut to its first 20 characters, is empty (0) or one number, optionally
    // followed by spaces and the unit shown beside the field; nothing for any other text.
    // The age is a whole number and saturates; a measure too large for a float reads as an
    // infinity, so that it fails the upper bound.
    static std::optional<int> ReadAge(std::string_view text);
    static std::optional<float> ReadMeasure(std::string_view text, std::string_view unit);
    // At most 4 significant digits, more only when 4 would not read back as the same value.
    static std::string FormatMeasure(float value);
};

}  // namespace vg
