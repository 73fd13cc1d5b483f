#pragma once

#include <optional>
#include <string>

namespace vg {

class ContentDatabase;

// Look-ups on multi-level table pages (page kind 1002) that decide, before any tree is shown,
// whether a request needs the tree at all. Table fields are table number + 1.

// The link address a record leads straight to: when it has no labelled child and its last-level
// row carries a non-empty link.
std::optional<std::string> FindDirectLink(ContentDatabase& database, int tableField, int record);

// True when the next level has a row under the record whose label is not empty.
bool HasChildren(ContentDatabase& database, int tableField, int record);

}  // namespace vg
