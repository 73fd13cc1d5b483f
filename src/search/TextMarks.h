#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Xapian {
class Stem;
}

namespace vg {

// The words of a query as a text is marked with them: each word found in any of its forms
// ("infections" marks "infection"), and the last word, while it is being typed, as the start of
// a word. Words the query excludes ("-word") and its operators mark nothing.
class WordMatcher {
  public:
    WordMatcher(std::string_view query, bool lastWordPartial);
    ~WordMatcher();

    bool Empty() const { return stems_.empty() && prefix_.empty(); }
    bool Matches(std::string_view word) const;

  private:
    std::unique_ptr<Xapian::Stem> stemmer_;
    std::set<std::string> stems_;
    std::string prefix_;
};

// Part of a text, in bytes.
struct TextSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const TextSpan&) const = default;
};

// Each word of the text the matcher matches, in order.
std::vector<TextSpan> FindMarks(std::string_view text, const WordMatcher& matcher);

// A short passage of a text around its first mark, with the marks that fall in it.
struct Snippet {
    std::string text;
    std::vector<TextSpan> marks;
};

inline constexpr std::size_t kSnippetLength = 160;

// The passage of about `length` bytes that starts a little before the first mark (the text's
// start when there is none), cut at spaces, with "…" where it cuts the text.
Snippet MakeSnippet(std::string_view text, const std::vector<TextSpan>& marks,
                    std::size_t length = kSnippetLength);

// The snippet as plain text with each mark wrapped in "[" and "]".
std::string Bracketed(const Snippet& snippet);

// The snippet as HTML text, each mark in <b>, everything else escaped.
std::string EmphasisedHtml(const Snippet& snippet);

// The words a text's marks cover, each once, as they are written.
std::vector<std::string> MarkedWords(std::string_view text, const std::vector<TextSpan>& marks);

}  // namespace vg
