#pragma once

#include <string>
#include <string_view>

namespace vg {

// The longest text a content file can hold (its length is read as a 16-bit number).
constexpr std::size_t kMaxTextLength = 0xFFFF;

// Why the reader cannot show this text as written, or an empty text when it can: texts are
// UTF-8 of one to three bytes per character (the reader decodes nothing longer), hold no NUL
// byte (the reader's texts end at the first one) and are at most 65535 bytes long.
std::string TextProblem(std::string_view text);

}  // namespace vg
