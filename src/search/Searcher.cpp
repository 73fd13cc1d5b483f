#include "search/Searcher.h"

#include <xapian.h>

#include <algorithm>

#include "search/DocumentData.h"
#include "search/IndexFormat.h"
#include "search/NotesIndex.h"
#include "search/PhraseFilter.h"
#include "search/SearchIndex.h"

namespace vg {

namespace {

constexpr unsigned kExactFlags =
    Xapian::QueryParser::FLAG_PHRASE | Xapian::QueryParser::FLAG_LOVEHATE |
    Xapian::QueryParser::FLAG_BOOLEAN | Xapian::QueryParser::FLAG_SPELLING_CORRECTION;
// Enough matches looked at for the count to be exact on all but the commonest words.
constexpr Xapian::doccount kCountedMatches = 1000;
// The places holding a phrase's words whose text is read for the phrase itself, best first;
// the count of the rest is estimated from them.
constexpr Xapian::doccount kPhraseCandidates = 100;

Xapian::QueryParser MakeParser(const Xapian::Database& database) {
    Xapian::QueryParser parser;
    parser.set_database(database);
    parser.set_stemmer(EnglishStemmer());
    parser.set_stemming_strategy(Xapian::QueryParser::STEM_ALL);
    parser.set_default_op(Xapian::Query::OP_AND);
    return parser;
}

// The query the text asks for; a text the query syntax refuses (a stray operator) is taken
// word for word.
Xapian::Query Parse(Xapian::QueryParser& parser, const std::string& text, unsigned flags) {
    try {
        return parser.parse_query(text, flags);
    } catch (const Xapian::QueryParserError&) {
        return parser.parse_query(text, 0);
    }
}

// The corrected query keeps the spaces typed around the words; the offer shows the words only.
std::string WithoutOuterSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The link of a result: with the anchor of the section the first match lies in, when the place
// is a page with sections and the link names no anchor of its own.
std::string LinkWithAnchor(const DocumentPlace& place, const PlainText& body,
                           const std::vector<TextSpan>& marks) {
    std::string link = place.link;
    const bool sections = place.kind == DocumentKind::Page || place.kind == DocumentKind::Record;
    if (!sections || marks.empty() || link.find('#') != std::string::npos) return link;
    const TextAnchor* section = nullptr;
    for (const TextAnchor& anchor : body.anchors)
        if (anchor.offset <= marks.front().start) section = &anchor;
    return section ? link + "#" + section->name : link;
}

// The count of matches when `passed` of the first `checked` of `estimated` candidates hold the
// query's phrases.
std::size_t PhraseMatches(std::size_t passed, std::size_t checked, const Xapian::MSet& candidates) {
    const std::size_t estimated = candidates.get_matches_estimated();
    if (checked == 0 || checked >= estimated) return passed;
    return (passed * estimated + checked / 2) / checked;
}

}  // namespace

void Searcher::SetHandbook(const SearchIndex* index, Composer composer) {
    handbook_ = index;
    composer_ = std::move(composer);
}

PlainText Searcher::Body(const StoredDocument& stored) const {
    if (stored.text) return {*stored.text, {}};
    if (composer_) {
        if (std::optional<SearchDocument> document = composer_(stored.place))
            return std::move(document->body);
    }
    return {};
}

SearchHit Searcher::MakeHit(const SearchDocument& document, const WordMatcher& matcher) {
    // A short place (an index label, an abbreviation, a figure) is all heading.
    const std::string& text = document.body.text.empty() ? document.heading : document.body.text;
    const std::vector<TextSpan> marks = FindMarks(text, matcher);
    return {document.place.kind,      LinkWithAnchor(document.place, document.body, marks),
            document.title,           document.heading,
            MakeSnippet(text, marks), MarkedWords(text, marks)};
}

SearchAnswer Searcher::Search(const SearchQuery& query, std::size_t limit) const {
    SearchAnswer answer;
    Xapian::Database database;
    if (handbook_) database.add_database(handbook_->Database());
    if (notes_) database.add_database(notes_->Database());
    if (query.text.find_first_not_of(" \t") == std::string::npos) return answer;
    try {
        Xapian::QueryParser parser = MakeParser(database);
        const unsigned flags =
            kExactFlags | (query.lastWordPartial ? Xapian::QueryParser::FLAG_PARTIAL : 0);
        Xapian::Enquire enquire(database);
        const Xapian::Query parsed = Parse(parser, query.text, flags);
        const PhraseFilter phrases(parsed);
        enquire.set_query(parsed);
        enquire.set_weighting_scheme(Xapian::BM25Weight());
        const auto wanted = static_cast<Xapian::doccount>(
            phrases.Empty() ? limit : std::max<std::size_t>(limit, kPhraseCandidates));
        const Xapian::MSet matches = enquire.get_mset(0, wanted, kCountedMatches);
        answer.matches = matches.get_matches_estimated();
        if (matches.empty()) {
            // A word being typed is not corrected: ask again as if it were complete.
            Xapian::QueryParser exact = MakeParser(database);
            Parse(exact, query.text, kExactFlags);
            answer.suggestion = WithoutOuterSpaces(exact.get_corrected_query_string());
            return answer;
        }
        const WordMatcher matcher(query.text, query.lastWordPartial);
        std::size_t checked = 0, passed = 0;
        for (Xapian::MSetIterator match = matches.begin(); match != matches.end(); ++match) {
            std::optional<StoredDocument> stored = DecodeDocument(match.get_document().get_data());
            if (!stored) {
                answer.failed = true;
                continue;
            }
            PlainText body = Body(*stored);
            SearchDocument document{std::move(stored->place), std::move(stored->title),
                                    std::move(stored->heading), std::move(body)};
            if (!phrases.Empty()) {
                ++checked;
                if (!phrases.Matches(document)) continue;
                ++passed;
            }
            if (answer.hits.size() < limit) answer.hits.push_back(MakeHit(document, matcher));
        }
        if (!phrases.Empty()) answer.matches = PhraseMatches(passed, checked, matches);
    } catch (const Xapian::Error&) {
        answer.failed = true;
    }
    return answer;
}

}  // namespace vg
