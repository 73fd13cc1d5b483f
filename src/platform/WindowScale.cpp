#include "platform/WindowScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/DesktopSettings.h"

namespace vg {

namespace {
constexpr double kSmallest = 1.0;
constexpr double kLargest = 4.0;
constexpr double kStepsPerUnit = 4.0;  // steps of 0.25
}  // namespace

std::optional<double> ParseWindowScale(std::string_view text) {
    double factor = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, factor, std::chars_format::fixed);
    // Requiring the parse to reach the end rejects trailing text such as "2x" or "2e0".
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (factor < kSmallest || factor > kLargest) return std::nullopt;
    // Quarter steps are exact in binary, so no tolerance is needed: 1.25 * 4 is 5 and passes, 1.3
    // * 4 is about 5.2 and fails. A NaN slips through the range test but is rejected here.
    if (factor * kStepsPerUnit != std::floor(factor * kStepsPerUnit)) return std::nullopt;
    return factor;
}

std::string BadWindowScale(std::string_view text) {
    return "bad scale factor \"" + std::string(text) + "\": give 1 to 4 in steps of 0.25";
}

WindowScaleChoice ChooseWindowScale(std::optional<double> option,
                                    const std::filesystem::path& configDirectory) {
    WindowScaleChoice choice{option, {}};
    if (!choice.factor) {
        if (const char* environment = std::getenv("VANTREL_SCALE"); environment && *environment) {
            choice.factor = ParseWindowScale(environment);
            if (!choice.factor) {
                choice.error = "VANTREL_SCALE: " + BadWindowScale(environment);
                // Returns before the settings are opened, so a bad variable leaves the remembered
                // factor untouched.
                return choice;
            }
        }
    }
    DesktopSettings settings(configDirectory / DesktopSettings::kFileName);
    if (choice.factor)
        settings.SetWindowScale(*choice.factor);
    else  // a value edited by hand is held to the command line's rules, and else ignored
        choice.factor = ParseWindowScale(settings.WindowScale());
    return choice;
}

double StepWindowScale(double factor, int steps) {
    const double onStep = std::round(factor * kStepsPerUnit) / kStepsPerUnit;
    return std::clamp(onStep + steps / kStepsPerUnit, kSmallest, kLargest);
}

}  // namespace vg
