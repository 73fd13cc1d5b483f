#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "search/SearchDocument.h"

namespace vg {

// What the index keeps of a document to show it as a result: its place, title and heading, and
// for a note its text too. A handbook document's text is composed again from the handbook when
// it is shown, which keeps the index small.
struct StoredDocument {
    DocumentPlace place;
    std::string title;
    std::string heading;
    std::optional<std::string> text;
};

std::string EncodeDocument(const SearchDocument& document, bool keepText);
// Nothing when the data is not a whole record of this form (a damaged index).
std::optional<StoredDocument> DecodeDocument(std::string_view data);

}  // namespace vg
