#pragma once

#include <string>
#include <string_view>

namespace vg {

// A text as HTML character data: & < > " and ' become character references, so that no user
// or content text is ever read as markup.
std::string EscapeHtml(std::string_view text);

}  // namespace vg
