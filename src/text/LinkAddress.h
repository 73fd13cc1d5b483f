#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vg {

// "L" + two hex digits of the table field + four of the record number, optionally "#anchor".
// The table field stays below 256 and the record number below 65 536 so the digits keep
// their widths; "L000000" is the home page.
std::string MakeLinkAddress(int tableField, int record, std::string_view anchor = {});

struct ParsedLink {
    int tableField = 0;
    int record = 0;
    std::optional<std::string> anchor;  // present when character 7 is "#", even if nothing follows
};

// Reads a link address as the navigator does: character 0 is not examined, each number stops
// at its first non-hex digit; texts shorter than seven characters give nothing.
std::optional<ParsedLink> ParseLinkAddress(std::string_view link);

}  // namespace vg
