#include "search/DocumentData.h"

#include <charconv>
#include <vector>

namespace vg {

namespace {

// Fields are separated by a byte no content text holds; any such byte in a text is dropped.
constexpr char kSeparator = '\x1f';

void Append(std::string& data, std::string_view field) {
    for (const char c : field)
        if (c != kSeparator) data += c;
    data += kSeparator;
}

std::optional<int> Number(std::string_view field) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string EncodeDocument(const SearchDocument& document, bool keepText) {
    std::string data;
    Append(data, std::to_string(static_cast<int>(document.place.kind)));
    Append(data, std::to_string(document.place.table));
    Append(data, std::to_string(document.place.row));
    Append(data, document.place.link);
    Append(data, document.title);
    Append(data, document.heading);
    if (keepText) Append(data, document.body.text);
    return data;
}

std::optional<StoredDocument> DecodeDocument(std::string_view data) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = data.find(kSeparator, start)) != std::string_view::npos;
         start = end + 1)
        fields.push_back(data.substr(start, end - start));
    if (start != data.size() || (fields.size() != 6 && fields.size() != 7)) return std::nullopt;
    const std::optional<int> kind = Number(fields[0]);
    const std::optional<int> table = Number(fields[1]);
    const std::optional<int> row = Number(fields[2]);
    if (!kind || *kind < 0 || *kind >= kDocumentKindCount || !table || !row) return std::nullopt;
    StoredDocument stored{{static_cast<DocumentKind>(*kind), std::string(fields[3]), *table, *row},
                          std::string(fields[4]),
                          std::string(fields[5]),
                          {}};
    if (fields.size() == 7) stored.text = std::string(fields[6]);
    return stored;
}

}  // namespace vg
