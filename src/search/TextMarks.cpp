#include "search/TextMarks.h"

#include <algorithm>
#include <cctype>

#include "search/IndexFormat.h"
#include "text/HtmlEscape.h"

namespace vg {

namespace {

bool IsWordByte(unsigned char c) {
    return std::isalnum(c) || c >= 0x80;
}

std::string Lower(std::string_view word) {
    std::string lower(word);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Calls `visit(start, length)` for every word of the text.
template <class Visit>
void ForEachWord(std::string_view text, Visit visit) {
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && !IsWordByte(static_cast<unsigned char>(text[at]))) ++at;
        const std::size_t start = at;
        while (at < text.size() && IsWordByte(static_cast<unsigned char>(text[at]))) ++at;
        if (at > start) visit(start, at - start);
    }
}

bool IsOperator(std::string_view word) {
    return word == "AND" || word == "OR" || word == "NOT" || word == "XOR" || word == "NEAR";
}

// The passage's start: at a word some bytes before the first mark, or the text's start.
std::size_t PassageStart(std::string_view text, const std::vector<TextSpan>& marks) {
    constexpr std::size_t kLeadIn = 40;
    if (marks.empty() || marks.front().start <= kLeadIn) return 0;
    const std::size_t space = text.find(' ', marks.front().start - kLeadIn);
    return space < marks.front().start ? space + 1 : marks.front().start;
}

// The passage's end: the last space before `start + length`, never inside a mark.
std::size_t PassageEnd(std::string_view text, std::size_t start, std::size_t length) {
    if (text.size() - start <= length) return text.size();
    const std::size_t space = text.rfind(' ', start + length);
    if (space != std::string_view::npos && space > start) return space;
    // One very long word: cut it between characters.
    std::size_t end = start + length;
    while (end > start && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

}  // namespace

WordMatcher::WordMatcher(std::string_view query, bool lastWordPartial)
    : stemmer_(std::make_unique<Xapian::Stem>(EnglishStemmer())) {
    std::vector<std::pair<std::size_t, std::size_t>> words;
    bool afterNot = false;
    ForEachWord(query, [&](std::size_t start, std::size_t length) {
        const std::string_view word = query.substr(start, length);
        const bool excluded = afterNot || (start > 0 && query[start - 1] == '-' &&
                                           (start == 1 || query[start - 2] == ' '));
        afterNot = word == "NOT";
        if (!excluded && !IsOperator(word)) words.emplace_back(start, length);
    });
    const bool typing =
        lastWordPartial && !query.empty() && IsWordByte(static_cast<unsigned char>(query.back()));
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = Lower(query.substr(words[i].first, words[i].second));
        stems_.insert((*stemmer_)(word));
        if (typing && i + 1 == words.size() && words[i].first + words[i].second == query.size())
            prefix_ = word;
    }
}

WordMatcher::~WordMatcher() = default;

bool WordMatcher::Matches(std::string_view word) const {
    const std::string lower = Lower(word);
    if (!prefix_.empty() && lower.starts_with(prefix_)) return true;
    return stems_.contains((*stemmer_)(lower));
}

std::vector<TextSpan> FindMarks(std::string_view text, const WordMatcher& matcher) {
    std::vector<TextSpan> marks;
    if (matcher.Empty()) return marks;
    ForEachWord(text, [&](std::size_t start, std::size_t length) {
        if (matcher.Matches(text.substr(start, length))) marks.push_back({start, length});
    });
    return marks;
}

Snippet MakeSnippet(std::string_view text, const std::vector<TextSpan>& marks, std::size_t length) {
    const std::size_t start = PassageStart(text, marks);
    const std::size_t end = PassageEnd(text, start, length);
    static constexpr std::string_view kEllipsis = "\u2026";
    Snippet snippet;
    const std::size_t shift = start > 0 ? kEllipsis.size() : 0;
    if (start > 0) snippet.text = kEllipsis;
    snippet.text += text.substr(start, end - start);
    if (end < text.size()) snippet.text += kEllipsis;
    for (const TextSpan& mark : marks)
        if (mark.start >= start && mark.start + mark.length <= end)
            snippet.marks.push_back({mark.start - start + shift, mark.length});
    return snippet;
}

std::string Bracketed(const Snippet& snippet) {
    std::string out;
    std::size_t at = 0;
    for (const TextSpan& mark : snippet.marks) {
        out.append(snippet.text, at, mark.start - at);
        out += '[';
        out.append(snippet.text, mark.start, mark.length);
        out += ']';
        at = mark.start + mark.length;
    }
    out.append(snippet.text, at);
    return out;
}

std::string EmphasisedHtml(const Snippet& snippet) {
    std::string out;
    std::size_t at = 0;
    const std::string_view text = snippet.text;
    for (const TextSpan& mark : snippet.marks) {
        out += EscapeHtml(text.substr(at, mark.start - at));
        out += "<b>" + EscapeHtml(text.substr(mark.start, mark.length)) + "</b>";
        at = mark.start + mark.length;
    }
    return out + EscapeHtml(text.substr(at));
}

std::vector<std::string> MarkedWords(std::string_view text, const std::vector<TextSpan>& marks) {
    std::vector<std::string> words;
    for (const TextSpan& mark : marks) {
        std::string word(text.substr(mark.start, mark.length));
        if (std::ranges::find(words, word) == words.end()) words.push_back(std::move(word));
    }
    return words;
}

}  // namespace vg
