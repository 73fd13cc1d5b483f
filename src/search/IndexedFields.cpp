#include "search/IndexedFields.h"

#include "search/IndexFormat.h"

namespace vg {

std::vector<IndexedField> IndexedFields(const SearchDocument& document) {
    std::vector<IndexedField> fields;
    const DocumentKind kind = document.place.kind;
    if (kind != DocumentKind::IndexEntry) fields.push_back({document.title, kTitleWeight});
    if (kind != DocumentKind::Note) fields.push_back({document.heading, kTitleWeight});
    fields.push_back({document.body.text, 1});
    return fields;
}

}  // namespace vg
