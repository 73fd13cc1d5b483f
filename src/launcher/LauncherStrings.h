#pragma once

#include <string_view>

namespace vg {

// The launcher's own string table, kept apart from the reader's.
enum LauncherStringId : int {
    kStrReaderFileName = 1,  // the file name of the program the launcher starts
};

// The text of string n, or an empty view when there is none.
std::string_view LauncherString(int id);

}  // namespace vg
