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

// The first markup left in a grid label or cell once its links are taken out as the grid takes
// them out: a tag such as "<I>" or "</I>", or a character reference such as "&amp;". The grid
// draws it as it stands. Empty when there is none; a "<" or "&" that starts no markup ("<5 mg",
// "A & B") is plain text.
std::string GridMarkup(std::string_view text);

}  // namespace vg
