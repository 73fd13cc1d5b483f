#include "search/Searcher.h"

#include <xapian.h>

#include "search/DocumentData.h"
#include "search/IndexFormat.h"
#include "search/NotesIndex.h"
#include "search/SearchIndex.h"

namespace vg {

namespace {

constexpr unsigned kExactFlags =
    Xapian::QueryParser::FLAG_PHRASE | Xapian::QueryParser::FLAG_LOVEHATE |
    Xapian::QueryParser::FLAG_BOOLEAN | Xapian::QueryParser::FLAG_SPELLING_CORRECTION;
// Enough matches looked at for the count to be exact on all but the commonest words.
constexpr Xapian::doccount kCountedMatches = 1000;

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
std::string LinkWithAnchor(const StoredDocument& stored, const PlainText& body,
                           const std::vector<TextSpan>& marks) {
    std::string link = stored.place.link;
    const bool sections =
        stored.place.kind == DocumentKind::Page || stored.place.kind == DocumentKind::Record;
    if (!sections || marks.empty() || link.find('#') != std::string::npos) return link;
    const TextAnchor* section = nullptr;
    for (const TextAnchor& anchor : body.anchors)
        if (anchor.offset <= marks.front().start) section = &anchor;
    return section ? link + "#" + section->name : link;
}

}  // namespace

void Searcher::SetHandbook(const SearchIndex* index, Composer composer) {
    handbook_ = index;
    composer_ = std::move(composer);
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
        enquire.set_query(Parse(parser, query.text, flags));
        enquire.set_weighting_scheme(Xapian::BM25Weight());
        const Xapian::MSet matches =
            enquire.get_mset(0, static_cast<Xapian::doccount>(limit), kCountedMatches);
        answer.matches = matches.get_matches_estimated();
        if (matches.empty()) {
            // A word being typed is not corrected: ask again as if it were complete.
            Xapian::QueryParser exact = MakeParser(database);
            Parse(exact, query.text, kExactFlags);
            answer.suggestion = WithoutOuterSpaces(exact.get_corrected_query_string());
            return answer;
        }
        const WordMatcher matcher(query.text, query.lastWordPartial);
        for (Xapian::MSetIterator match = matches.begin(); match != matches.end(); ++match) {
            const std::optional<StoredDocument> stored =
                DecodeDocument(match.get_document().get_data());
            if (!stored) {
                answer.failed = true;
                continue;
            }
            PlainText body;
            if (stored->text) {
                body.text = *stored->text;
            } else if (composer_) {
                if (std::optional<SearchDocument> document = composer_(stored->place))
                    body = std::move(document->body);
            }
            // A short place (an index label, an abbreviation, a figure) is all heading.
            if (body.text.empty()) body.text = stored->heading;
            const std::vector<TextSpan> marks = FindMarks(body.text, matcher);
            SearchHit hit{stored->place.kind,
                          LinkWithAnchor(*stored, body, marks),
                          stored->title,
                          stored->heading,
                          MakeSnippet(body.text, marks),
                          MarkedWords(body.text, marks)};
            answer.hits.push_back(std::move(hit));
        }
    } catch (const Xapian::Error&) {
        answer.failed = true;
    }
    return answer;
}

}  // namespace vg
