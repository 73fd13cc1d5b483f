#include "search/SearchDocument.h"

#include <charconv>

#include "text/LinkAddress.h"

namespace vg {

std::string_view KindName(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Page:
            return "page";
        case DocumentKind::Record:
            return "record";
        case DocumentKind::Grid:
            return "grid";
        case DocumentKind::Abbreviation:
            return "abbreviation";
        case DocumentKind::Figure:
            return "figure";
        case DocumentKind::IndexEntry:
            return "index";
        case DocumentKind::Note:
            return "note";
    }
    return "page";
}

std::optional<PlaceRequest> ResultPlace(std::string_view link) {
    const std::size_t comma = link.find(',');
    const std::optional<ParsedLink> parsed = ParseLinkAddress(link.substr(0, comma));
    if (!parsed) return std::nullopt;
    PlaceRequest place{
        parsed->tableField, {static_cast<std::uint16_t>(parsed->record)}, parsed->anchor};
    if (comma == std::string_view::npos) return place;
    int mode = 0;
    const std::string_view digits = link.substr(comma + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), mode);
    if (error != std::errc() || end != digits.data() + digits.size() || mode < 0 || mode > 0xFFFF)
        return std::nullopt;
    place.records.push_back(static_cast<std::uint16_t>(mode));
    return place;
}

}  // namespace vg
