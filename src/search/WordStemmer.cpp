#include "search/WordStemmer.h"

namespace vg {

std::string WordStemmer::operator()(const std::string& word) {
    auto [at, added] = words_.try_emplace(word);
    if (added) at->second.stem = english_(word);
    ++at->second.count;
    return at->second.stem;
}

void WordStemmer::AddSpellings(Xapian::WritableDatabase& database) const {
    for (const auto& [word, seen] : words_) database.add_spelling(word, seen.count);
}

}  // namespace vg
