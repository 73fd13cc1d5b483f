#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vg {

// vgtool's whole command line (without the program name); returns the exit status.
int RunVgtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vg
