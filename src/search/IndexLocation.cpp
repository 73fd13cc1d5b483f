#include "search/IndexLocation.h"

#include <unistd.h>

#include <cstdlib>

#include "search/HandbookDocuments.h"

namespace vg {

namespace {

// A directory beside `target` that no other build uses.
std::optional<std::filesystem::path> MakeBuildDirectory(const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".building-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return std::nullopt;
    return std::filesystem::path(pattern);
}

}  // namespace

std::filesystem::path ShippedIndexDirectory(const std::filesystem::path& contentDirectory) {
    return contentDirectory / "search";
}

std::filesystem::path CachedIndexDirectory(const std::string& fingerprint) {
    std::filesystem::path cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        cache = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        cache = std::filesystem::path(home) / ".cache";
    else
        cache = std::filesystem::temp_directory_path();
    return cache / "VantrelGuide" / "search" / fingerprint;
}

std::unique_ptr<SearchIndex> OpenHandbookIndex(const std::filesystem::path& contentDirectory,
                                               const std::string& fingerprint) {
    if (fingerprint.empty()) return nullptr;
    if (auto shipped = SearchIndex::Open(ShippedIndexDirectory(contentDirectory), fingerprint))
        return shipped;
    return SearchIndex::Open(CachedIndexDirectory(fingerprint), fingerprint);
}

std::optional<IndexSummary> BuildIndexInPlace(ContentDatabase& database,
                                              const std::filesystem::path& target,
                                              const std::string& fingerprint,
                                              const BuildProgress& progress) {
    const std::optional<std::filesystem::path> building = MakeBuildDirectory(target);
    if (!building) return std::nullopt;
    HandbookDocuments documents(database);
    std::optional<IndexSummary> summary = BuildIndex(documents, *building, fingerprint, progress);
    std::error_code error;
    if (summary) {
        // Another build may have finished first: its index serves as well as this one.
        if (SearchIndex::Open(target, fingerprint)) {
            std::filesystem::remove_all(*building, error);
            return summary;
        }
        std::filesystem::remove_all(target, error);
        std::filesystem::rename(*building, target, error);
        if (!error) return summary;
    }
    std::filesystem::remove_all(*building, error);
    return std::nullopt;
}

}  // namespace vg
