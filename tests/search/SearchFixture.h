#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "database/ContentDatabase.h"
#include "search/HandbookDocuments.h"
#include "search/SearchIndex.h"
#include "search/Searcher.h"
#include "support/TempDir.h"

namespace vg::test {

// The bundled sample handbook with its search index, built once for every test that shares it.
class SampleSearch {
  public:
    static SampleSearch& Get();

    ContentDatabase& Database() { return database_; }
    HandbookDocuments& Documents() { return documents_; }
    const std::string& Fingerprint() const { return fingerprint_; }
    const SearchIndex& Index() const { return *index_; }
    Searcher& Engine() { return searcher_; }
    SearchAnswer Find(const std::string& query, std::size_t limit = 20, bool typing = false) {
        return searcher_.Search({query, typing}, limit);
    }

  private:
    SampleSearch();

    ContentDatabase database_;
    HandbookDocuments documents_;
    std::string fingerprint_;
    TempDir dir_;
    std::unique_ptr<SearchIndex> index_;
    Searcher searcher_;
};

// The directory the sample's content files are packed into.
std::filesystem::path SampleContentDirectory();

}  // namespace vg::test
