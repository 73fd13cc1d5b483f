#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "search/IndexBuilder.h"
#include "search/SearchIndex.h"

namespace vg {

class ContentDatabase;

// The index a publisher ships, in a folder "search" beside the content files.
std::filesystem::path ShippedIndexDirectory(const std::filesystem::path& contentDirectory);

// The index built for this user: $XDG_CACHE_HOME/VantrelGuide/search/FINGERPRINT (the cache
// directory defaults to ~/.cache).
std::filesystem::path CachedIndexDirectory(const std::string& fingerprint);

// The shipped index when it was made for this content, else the cached one; nothing when
// neither is whole and made for it.
std::unique_ptr<SearchIndex> OpenHandbookIndex(const std::filesystem::path& contentDirectory,
                                               const std::string& fingerprint);

// Builds the index into a new directory beside `target` and renames it into place once it is
// complete, so that no one ever opens it half written; a damaged or stale index at `target` is
// replaced. Nothing when stopped or when it cannot be written.
std::optional<IndexSummary> BuildIndexInPlace(ContentDatabase& database,
                                              const std::filesystem::path& target,
                                              const std::string& fingerprint,
                                              const BuildProgress& progress = {});

}  // namespace vg
