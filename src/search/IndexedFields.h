#pragma once

#include <xapian.h>

#include <string_view>
#include <vector>

#include "search/SearchDocument.h"

namespace vg {

// One text of a document as the index takes it in, with the weight of its words.
struct IndexedField {
    std::string_view text;
    Xapian::termcount weight = 1;
};

// The texts of a document that are indexed, in order: the title (an index entry's is its
// destination's, which that place's own document carries already; a note's title is its
// heading), the heading, and the body. Building the index and checking a phrase read the same.
std::vector<IndexedField> IndexedFields(const SearchDocument& document);

}  // namespace vg
