/*
 * Writes and reads link addresses whose numbers have fixed widths, which lets the parser pick them
 * out by position alone. Table field 5 and record 300 become "L05012c", and parsing that gives 5
 * and 300 again.
 */
#include "text/LinkAddress.h"

#include <cstdio>

#include "text/HexDigit.h"

namespace vg {

std::string MakeLinkAddress(int tableField, int record, std::string_view anchor) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "L%02x%04x", static_cast<unsigned>(tableField),
                  static_cast<unsigned>(record));
    std::string link = digits;
    if (!anchor.empty()) {
        link += '#';
        link += anchor;
    }
    return link;
}

namespace {
int HexPrefix(std::string_view digits) {
    int value = 0;
    for (char c : digits) {
        int digit = HexDigit(c);
        // With no hex digit at the front the value is 0; "1g" gives 1.
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}
}  // namespace

std::optional<ParsedLink> ParseLinkAddress(std::string_view link) {
    // From here on both substr calls below start inside the text and get their full widths.
    if (link.size() < 7) return std::nullopt;
    ParsedLink parsed;
    parsed.tableField = HexPrefix(link.substr(1, 2));
    parsed.record = HexPrefix(link.substr(3, 4));
    if (link.size() > 7 && link[7] == '#') parsed.anchor = std::string(link.substr(8));
    return parsed;
}

}  // namespace vg
