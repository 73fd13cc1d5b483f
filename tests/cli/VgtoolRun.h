#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/VgTool.h"

namespace vg::test {

// What one vgtool run gave: its status and everything it printed.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome Vgtool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunVgtool(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace vg::test
