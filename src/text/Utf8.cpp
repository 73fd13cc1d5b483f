/*
 * Converts between UTF-8 and 16-bit characters. Utf8Length and Utf8Decode step through the text
 * with the same two helpers, so the count equals the size of an unlimited decode. Utf8Encode
 * treats each 16-bit unit separately, so a surrogate pair becomes two three-byte sequences.
 */
#include "text/Utf8.h"

namespace vg {

namespace {
int SequenceLength(unsigned char lead) {
    // Only the lead byte is looked at: 0x80 to 0xBF count as two-byte leads, and 0xF0 and above as
    // three-byte ones.
    return lead < 0x80 ? 1 : lead >= 0xE0 ? 3 : 2;
}

// True when the n bytes at `at` are all inside the text and none is NUL.
bool Complete(std::string_view text, std::size_t at, int n) {
    if (at + n > text.size()) return false;
    // Starts at 1 because the callers have already found the lead byte not to be NUL.
    for (int i = 1; i < n; ++i)
        if (text[at + i] == '\0') return false;
    return true;
}
}  // namespace

int Utf8Length(std::string_view text) {
    int count = 0;
    std::size_t at = 0;
    while (at < text.size() && text[at] != '\0') {
        int n = SequenceLength(static_cast<unsigned char>(text[at]));
        if (!Complete(text, at, n)) break;
        at += n;
        ++count;
    }
    return count;
}

std::u16string Utf8Decode(std::string_view text, int maxCount) {
    std::u16string decoded;
    std::size_t at = 0;
    while ((maxCount < 0 || static_cast<int>(decoded.size()) < maxCount) && at < text.size() &&
           text[at] != '\0') {
        auto lead = static_cast<unsigned char>(text[at]);
        int n = SequenceLength(lead);
        if (!Complete(text, at, n)) break;
        // The mask keeps the lead's payload: 0x1F for two bytes, 0x0F for three. C3 A9 gives 3 *
        // 64 + 41 = 233, U+00E9.
        unsigned value = n == 1 ? lead : lead & (0x7Fu >> n);
        for (int i = 1; i < n; ++i)
            value = value * 64 + (static_cast<unsigned char>(text[at + i]) & 0x3F);
        decoded.push_back(static_cast<char16_t>(value));
        at += n;
    }
    return decoded;
}

std::string Utf8Encode(std::u16string_view text) {
    std::string encoded;
    for (char16_t c : text) {
        if (c < 0x80) {
            encoded += static_cast<char>(c);
        } else if (c < 0x800) {
            encoded += static_cast<char>(0xC0 | (c >> 6));
            encoded += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // U+20AC becomes E2 82 AC.
            encoded += static_cast<char>(0xE0 | (c >> 12));
            encoded += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            encoded += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return encoded;
}

}  // namespace vg
