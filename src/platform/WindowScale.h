#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vg {

// The factor by which the whole window is drawn larger on a desktop monitor, through Qt's
// high-DPI scaling (platform/ScaleFactor.h): 1 to 4 in steps of 0.25. Nothing when the text is not
// such a factor.
std::optional<double> ParseWindowScale(std::string_view text);

// The explanation for a text that is not a window scale, in one line.
std::string BadWindowScale(std::string_view text);

struct WindowScaleChoice {
    std::optional<double> factor;  // nothing: Qt's own scaling stays as it is
    std::string error;             // set when $VANTREL_SCALE is not a factor
};

// The factor for this run: the command line's, else $VANTREL_SCALE, else the one last given
// (kept in the desktop settings file in the config directory). A factor given is remembered.
WindowScaleChoice ChooseWindowScale(std::optional<double> option,
                                    const std::filesystem::path& configDirectory);

// The factor `steps` quarter steps from `factor` (which is first put on a quarter step), held
// to 1 to 4.
double StepWindowScale(double factor, int steps);

}  // namespace vg
