#pragma once

#include <xapian.h>

#include <string>
#include <unordered_map>

namespace vg {

// The English stemmer the index is built with. It remembers each word's stem (a handbook says
// the same words again and again, and stemming is the dear part of taking a word in) and counts
// the words of the texts that offer spellings, so that each is offered for spelling suggestions
// once, with its count, rather than once for every time it is written.
class WordStemmer : public Xapian::StemImplementation {
  public:
    std::string operator()(const std::string& word) override;
    std::string get_description() const override { return "english, remembered"; }

    // Whether the words stemmed from now on are counted for spellings.
    void CountWords(bool counting) { counting_ = counting; }
    // Every word counted, in lower case as written, with how often it came.
    void AddSpellings(Xapian::WritableDatabase& database) const;

  private:
    struct Word {
        std::string stem;
        Xapian::termcount count = 0;
    };
    Xapian::Stem english_{"english"};
    std::unordered_map<std::string, Word> words_;
    bool counting_ = true;
};

}  // namespace vg
