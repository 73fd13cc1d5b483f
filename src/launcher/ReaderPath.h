#pragma once

#include <filesystem>
#include <system_error>

namespace vg {

// The reader's file beside the given launcher file: its file name replaced by the launcher's
// string 1 (the whole path when it names no directory).
std::filesystem::path ReaderBeside(const std::filesystem::path& launcher);

// The launcher's own program file as the system knows it: the real file, whatever link or
// directory it was started through, at any length.
std::filesystem::path OwnProgramFile(std::error_code& error);

}  // namespace vg
