#include "authoring/TextCheck.h"

#include <regex>

#include "models/GridLinks.h"

namespace vg {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::string At(std::size_t offset) {
    return " at byte " + std::to_string(offset);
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
        std::size_t length = lead >= 0xE0 && lead <= 0xEF   ? 3
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                                                            : 0;
        if (length == 0 || i + length > text.size()) return "invalid UTF-8" + At(i);
        unsigned value = lead & (length == 2 ? 0x1F : 0x0F);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(next)) return "invalid UTF-8" + At(i);
            value = value << 6 | (next & 0x3F);
        }
        if (length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF)))
            return "invalid UTF-8" + At(i);
        i += length;
    }
    return {};
}

std::string GridMarkup(std::string_view text) {
    // A tag, or a named, decimal or hexadecimal character reference.
    static const std::regex kMarkup(
        R"(<[A-Za-z/!][^>]*>|&([A-Za-z][A-Za-z0-9]*|#[0-9]+|#[xX][0-9A-Fa-f]+);)");
    const std::string shown = TakeLinksApart(text).text;
    std::smatch markup;
    return std::regex_search(shown, markup, kMarkup) ? markup.str() : std::string();
}

}  // namespace vg
