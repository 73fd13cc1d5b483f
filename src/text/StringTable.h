#pragma once

#include <string_view>

namespace vg {

// The program's string table: message texts by resource number.
enum StringId : int {
    kStrAppTitle = 1,
    kStrWindowClass = 3,
    kStrConfirmExit = 40013,
    kStrDatabaseDamaged = 40014,
    kStrNoBookmarkHere = 40016,
    kStrBookmarkExists = 40029,
};

// The UTF-8 text of string resource n, or an empty view when there is none.
std::string_view StringTableEntry(int id);

}  // namespace vg
