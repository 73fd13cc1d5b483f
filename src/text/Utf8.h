#pragma once

#include <string>
#include <string_view>

namespace vg {

// Content texts are UTF-8 of one to three bytes per character. Both routines stop at the
// end of the text or at a NUL, even inside a sequence: a lead byte just before the end never
// makes them read past it, and such a cut-off character is dropped.

// Number of characters the text decodes to.
int Utf8Length(std::string_view text);

// Decodes up to maxCount characters (-1: no limit). Malformed input is decoded without checks:
// a stray continuation byte starts a two-byte character.
std::u16string Utf8Decode(std::string_view text, int maxCount = -1);

// The inverse of Utf8Decode: each character as one to three bytes.
std::string Utf8Encode(std::u16string_view text);

}  // namespace vg
