#include "search/SearchIndex.h"

#include <xapian.h>

#include <string>

#include "search/DocumentData.h"
#include "search/IndexFormat.h"

namespace vg {

SearchIndex::SearchIndex(std::unique_ptr<Xapian::Database> database,
                         std::filesystem::path directory, std::uint64_t textBytes)
    : database_(std::move(database)), directory_(std::move(directory)), textBytes_(textBytes) {}

SearchIndex::~SearchIndex() = default;

std::unique_ptr<SearchIndex> SearchIndex::Open(const std::filesystem::path& directory,
                                               std::string_view fingerprint) {
    try {
        Xapian::Database database(directory.string(), Xapian::DB_BACKEND_GLASS);
        if (database.get_metadata(kFormatKey) != kIndexFormat ||
            database.get_metadata(kFingerprintKey) != fingerprint ||
            database.get_metadata(kDocumentCountKey) != std::to_string(database.get_doccount()))
            return nullptr;
        // Read the first and the last document through: a table cut short or overwritten fails
        // here rather than in the middle of a search.
        if (database.get_doccount() > 0 &&
            (!DecodeDocument(database.get_document(1).get_data()) ||
             !DecodeDocument(database.get_document(database.get_lastdocid()).get_data())))
            return nullptr;
        const std::uint64_t textBytes = std::stoull(database.get_metadata(kTextBytesKey));
        return std::unique_ptr<SearchIndex>(new SearchIndex(
            std::make_unique<Xapian::Database>(std::move(database)), directory, textBytes));
    } catch (const Xapian::Error&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace vg
