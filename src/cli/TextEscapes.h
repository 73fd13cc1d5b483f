#pragma once

#include <string>
#include <string_view>

namespace vg {

// A text as one field of a tab-separated line: a backslash, tab, line feed and carriage return
// become \\ \t \n \r, any other control byte \xHH; every other byte stays as it is.
std::string EscapeField(std::string_view text);

}  // namespace vg
