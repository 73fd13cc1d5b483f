#include "search/SearchFixture.h"

#include "search/ContentFingerprint.h"
#include "search/IndexBuilder.h"

namespace vg::test {

std::filesystem::path SampleContentDirectory() {
    return VG_SAMPLE_CONTENT;
}

SampleSearch& SampleSearch::Get() {
    static SampleSearch sample;
    return sample;
}

SampleSearch::SampleSearch()
    : database_(),
      documents_((database_.OpenDatabase(SampleContentDirectory()), database_)),
      fingerprint_(ContentFingerprint(SampleContentDirectory())) {
    HandbookDocuments builder(database_);
    BuildIndex(builder, dir_ / "index", fingerprint_);
    index_ = SearchIndex::Open(dir_ / "index", fingerprint_);
    searcher_.SetHandbook(index_.get(),
                          [this](const DocumentPlace& place) { return documents_.Compose(place); });
}

}  // namespace vg::test
