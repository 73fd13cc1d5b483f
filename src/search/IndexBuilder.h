#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vg {

class HandbookDocuments;

struct IndexSummary {
    std::uint64_t documents = 0;
    std::uint64_t textBytes = 0;  // the plain text indexed, titles included
};

// Told the places done so far and their count; returns false to stop the build.
using BuildProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Writes the index of every place of the handbook into `directory`, which it creates, and marks
// it made for the content of `fingerprint` as its very last step, so that an index cut short
// never passes for whole. Nothing when stopped or when the index cannot be written.
std::optional<IndexSummary> BuildIndex(HandbookDocuments& documents,
                                       const std::filesystem::path& directory,
                                       const std::string& fingerprint,
                                       const BuildProgress& progress = {});

}  // namespace vg
