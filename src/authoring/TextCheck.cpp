/*
 * Two independent checks on content texts, both answering with an empty string when there is
 * nothing to report. TextProblem walks the bytes once, decoding UTF-8 as it goes, and stops at the
 * first fault. GridMarkup searches a label or cell, after its links are taken out, for the first
 * complete tag or character reference.
 */
#include "authoring/TextCheck.h"

#include <cctype>

#include "models/GridLinks.h"

namespace vg {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::string At(std::size_t offset) {
    return " at byte " + std::to_string(offset);
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Whether the "<" at `at` opens a tag: a letter, "/" or "!" follows it.
bool OpensTag(std::string_view text, std::size_t at) {
    return at + 1 < text.size() &&
           (IsLetter(text[at + 1]) || text[at + 1] == '/' || text[at + 1] == '!');
}

// The length of the character reference at `at`: "&name;", "&#177;" or "&#xB1;"; 0 for none.
std::size_t ReferenceLength(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    const bool numeric = i < text.size() && text[i] == '#';
    const bool hex = numeric && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X');
    // For &#xB1; the prefix takes i to 3, the digits take it to 5, and the semicolon there gives
    // length 6.
    i += (numeric ? 1 : 0) + (hex ? 1 : 0);
    if (!numeric && (i >= text.size() || !IsLetter(text[i]))) return 0;  // names start with one
    const auto belongs = [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return hex ? std::isxdigit(byte) : numeric ? std::isdigit(byte) : std::isalnum(byte);
    };
    const std::size_t first = i;
    while (i < text.size() && belongs(text[i])) ++i;
    return i > first && i < text.size() && text[i] == ';' ? i - at + 1 : 0;
}

}  // namespace

std::string TextProblem(std::string_view text) {
    if (text.size() > kMaxTextLength)
        return "the text is " + std::to_string(text.size()) +
               " bytes long; a text holds at most 65535";
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) return "NUL byte" + At(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xF0 && lead <= 0xF4)
            return "a character beyond U+FFFF (4-byte UTF-8)" + At(i) +
                   ", which the reader cannot show";
        // Leads C0 and C1 could only start overlong forms and 80 to BF are continuation bytes, so
        // they get length 0, like F5 and above.
        std::size_t length = lead >= 0xE0 && lead <= 0xEF   ? 3
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                                                            : 0;
        if (length == 0 || i + length > text.size()) return "invalid UTF-8" + At(i);
        unsigned value = lead & (length == 2 ? 0x1F : 0x0F);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(next)) return "invalid UTF-8" + At(i);
            // The bytes E2 82 AC build up as 2, 0x82, 0x20AC.
            value = value << 6 | (next & 0x3F);
        }
        // Rejects three-byte forms of values that fit in fewer bytes, and surrogates. Two-byte
        // forms need no such test, since a lead of C2 or more gives at least 0x80.
        if (length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF)))
            return "invalid UTF-8" + At(i);
        i += length;
    }
    return {};
}

std::string GridMarkup(std::string_view text) {
    const std::string shown = TakeLinksApart(text).text;
    bool tagsClose = true;  // false once a tag is found with no ">" after it, nor any later one
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (shown[at] == '<' && tagsClose && OpensTag(shown, at)) {
            const std::size_t end = shown.find('>', at);
            if (end != std::string::npos) return shown.substr(at, end - at + 1);
            // When nothing closes this tag, nothing closes a later one either, so searching again
            // would only cost time. Character references further on are still found.
            tagsClose = false;
        } else if (shown[at] == '&') {
            if (std::size_t length = ReferenceLength(shown, at)) return shown.substr(at, length);
        }
    }
    return {};
}

}  // namespace vg
