#include "search/IndexBuilder.h"

#include "search/DocumentData.h"
#include "search/HandbookDocuments.h"
#include "search/IndexFormat.h"
#include "search/IndexedFields.h"
#include "search/WordStemmer.h"

namespace vg {

namespace {

// Text held in memory before it is written out, which bounds the memory a build takes.
constexpr std::uint64_t kCommitBytes = 16 << 20;

// Words are indexed without their positions, which would make the index several times the
// size of its text; a phrase is checked in the matching places' text when searching instead.
std::optional<IndexSummary> WriteIndex(HandbookDocuments& documents,
                                       const std::filesystem::path& directory,
                                       const std::string& fingerprint,
                                       const BuildProgress& progress) {
    try {
        // Nothing is synced while writing: this copy is compacted into the one that is kept.
        Xapian::WritableDatabase database(directory.string(),
                                          Xapian::DB_CREATE_OR_OVERWRITE | Xapian::DB_NO_SYNC |
                                              Xapian::DB_BACKEND_GLASS | Xapian::DB_NO_TERMLIST);
        auto* stemmer = new WordStemmer;  // owned by the stemmer handle, which counts its users
        Xapian::TermGenerator terms;
        terms.set_stemmer(Xapian::Stem(stemmer));
        terms.set_stemming_strategy(Xapian::TermGenerator::STEM_ALL);

        const std::vector<DocumentPlace> places = documents.Places();
        IndexSummary summary;
        std::uint64_t uncommitted = 0;
        for (std::size_t done = 0; done < places.size(); ++done) {
            if (progress && !progress(done, places.size())) return std::nullopt;
            const std::optional<SearchDocument> document = documents.Compose(places[done]);
            if (!document) continue;
            Xapian::Document entry;
            terms.set_document(entry);
            std::uint64_t bytes = 0;
            for (const IndexedField& field : IndexedFields(*document)) {
                terms.index_text_without_positions(
                    Xapian::Utf8Iterator(field.text.data(), field.text.size()), field.weight);
                bytes += field.text.size();
            }
            entry.set_data(EncodeDocument(*document, false));
            database.add_document(entry);
            summary.textBytes += bytes;
            ++summary.documents;
            if ((uncommitted += bytes) > kCommitBytes) {
                database.commit();
                uncommitted = 0;
            }
        }
        if (progress && !progress(places.size(), places.size())) return std::nullopt;
        stemmer->AddSpellings(database);
        database.set_metadata(kFormatKey, kIndexFormat);
        database.set_metadata(kDocumentCountKey, std::to_string(summary.documents));
        database.set_metadata(kTextBytesKey, std::to_string(summary.textBytes));
        database.set_metadata(kFingerprintKey, fingerprint);
        database.commit();
        database.close();
        return summary;
    } catch (const Xapian::Error&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<IndexSummary> BuildIndex(HandbookDocuments& documents,
                                       const std::filesystem::path& directory,
                                       const std::string& fingerprint,
                                       const BuildProgress& progress) {
    // Written as it comes, then copied compacted into `directory`: written in one go, its
    // blocks are full, which takes about a third off its size.
    const std::filesystem::path raw = directory.string() + ".raw";
    std::optional<IndexSummary> summary = WriteIndex(documents, raw, fingerprint, progress);
    try {
        if (summary)
            Xapian::Database(raw.string()).compact(directory.string(), Xapian::DBCOMPACT_MULTIPASS);
    } catch (const Xapian::Error&) {
        summary.reset();
    }
    std::error_code error;
    std::filesystem::remove_all(raw, error);
    return summary;
}

}  // namespace vg
