#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "search/SearchDocument.h"
#include "search/TextMarks.h"

namespace vg {

class NotesIndex;
class SearchIndex;
struct StoredDocument;

struct SearchQuery {
    std::string text;
    // True while the user is typing: the last word also finds the words it begins.
    bool lastWordPartial = false;
};

struct SearchHit {
    DocumentKind kind = DocumentKind::Page;
    // Where opening the result leads; "#ANCHOR" added when the first match lies in a section.
    std::string link;
    std::string title;    // the title the history records
    std::string heading;  // the result's own name, when it has one
    Snippet snippet;
    // The words of the place that match, as written there, to highlight once it is shown.
    std::vector<std::string> words;
};

struct SearchAnswer {
    std::vector<SearchHit> hits;  // best first
    std::size_t matches = 0;      // every match, of which `hits` are the best
    // When nothing matches: the query with its words spelt as the handbook spells them, if any
    // is spelt otherwise.
    std::string suggestion;
    // The index could not be read: it is damaged and must be built again.
    bool failed = false;
};

// Searches a handbook index and the notes index together: English word forms, the title and
// heading weighted above the body, phrases in double quotes, all words required.
class Searcher {
  public:
    // Composes a handbook document again, for its snippet; nothing when it cannot.
    using Composer = std::function<std::optional<SearchDocument>(const DocumentPlace&)>;

    void SetHandbook(const SearchIndex* index, Composer composer);
    void SetNotes(const NotesIndex* notes) { notes_ = notes; }
    bool HasHandbook() const { return handbook_ != nullptr; }

    SearchAnswer Search(const SearchQuery& query, std::size_t limit) const;

  private:
    // A result's text: a note's, kept in the index, or the place composed again.
    PlainText Body(const StoredDocument& stored) const;
    static SearchHit MakeHit(const SearchDocument& document, const WordMatcher& matcher);

    const SearchIndex* handbook_ = nullptr;
    const NotesIndex* notes_ = nullptr;
    Composer composer_;
};

}  // namespace vg
