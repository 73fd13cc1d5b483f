#include "search/PhraseFilter.h"

#include <xapian.h>

#include <algorithm>

#include "search/IndexFormat.h"
#include "search/IndexedFields.h"

namespace vg {

namespace {

void CollectPhrases(const Xapian::Query& query, std::vector<std::vector<std::string>>& phrases) {
    switch (query.get_type()) {
        case Xapian::Query::OP_PHRASE:
            phrases.emplace_back(query.get_terms_begin(), query.get_terms_end());
            break;
        case Xapian::Query::OP_AND:
        case Xapian::Query::OP_FILTER:
            for (std::size_t n = 0; n < query.get_num_subqueries(); ++n)
                CollectPhrases(query.get_subquery(n), phrases);
            break;
        case Xapian::Query::OP_AND_NOT:
        case Xapian::Query::OP_AND_MAYBE:
        case Xapian::Query::OP_SCALE_WEIGHT:
            // Only the first part is required of a match.
            if (query.get_num_subqueries() > 0) CollectPhrases(query.get_subquery(0), phrases);
            break;
        default:
            break;
    }
}

// Where `term` stands in the document, in order; empty when it is not there.
std::vector<Xapian::termpos> Positions(const Xapian::Document& document, const std::string& term) {
    Xapian::TermIterator at = document.termlist_begin();
    at.skip_to(term);
    if (at == document.termlist_end() || *at != term) return {};
    return {at.positionlist_begin(), at.positionlist_end()};
}

}  // namespace

PhraseFilter::PhraseFilter(const Xapian::Query& query)
    : terms_(std::make_unique<Xapian::TermGenerator>()) {
    CollectPhrases(query, phrases_);
    // The words are taken as the index took them, with their positions this time.
    terms_->set_stemmer(EnglishStemmer());
    terms_->set_stemming_strategy(Xapian::TermGenerator::STEM_ALL);
}

PhraseFilter::~PhraseFilter() = default;

bool PhraseFilter::Matches(const SearchDocument& document) const {
    const std::vector<IndexedField> fields = IndexedFields(document);
    return std::ranges::all_of(phrases_, [&](const std::vector<std::string>& phrase) {
        return std::ranges::any_of(
            fields, [&](const IndexedField& field) { return Holds(field.text, phrase); });
    });
}

bool PhraseFilter::Holds(std::string_view text, const std::vector<std::string>& phrase) const {
    if (phrase.empty()) return true;
    Xapian::Document words;
    terms_->set_document(words);
    terms_->index_text(Xapian::Utf8Iterator(text.data(), text.size()));
    std::vector<std::vector<Xapian::termpos>> positions;
    for (const std::string& term : phrase) {
        positions.push_back(Positions(words, term));
        if (positions.back().empty()) return false;
    }
    return std::ranges::any_of(positions.front(), [&](Xapian::termpos start) {
        for (std::size_t n = 1; n < phrase.size(); ++n)
            if (!std::ranges::binary_search(positions[n], start + static_cast<Xapian::termpos>(n)))
                return false;
        return true;
    });
}

}  // namespace vg
