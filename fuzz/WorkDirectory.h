#pragma once

#include <filesystem>

namespace vg::fuzz {

// A directory of this process's own for the files a fuzz input is written to, in memory where the
// machine allows; removed when the process ends.
const std::filesystem::path& WorkDirectory();

// The work directory with nothing left in it from an earlier input.
const std::filesystem::path& EmptyWorkDirectory();

}  // namespace vg::fuzz
