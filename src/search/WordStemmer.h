#pragma once

#include <xapian.h>

#include <string>
#include <unordered_map>

namespace vg {

// The English stemmer the index is built with. It remembers each word's stem (a handbook says
// the same words again and again, and stemming is the dear part of taking a word in) and how
// often each word came, so that each word is offered for spelling suggestions once, with its
// count, rather than once for every time it is written.
class WordStemmer : public Xapian::StemImplementation {
  public:
    std::string operator()(const std::string& word) override;
    std::string get_description() const override { return "english, remembered"; }

    // Every word seen, in lower case as written, with how often it came.
    void AddSpellings(Xapian::WritableDatabase& database) const;

  private:
    struct Word {
        std::string stem;
        Xapian::termcount count = 0;
    };
    Xapian::Stem english_{"english"};
    std::unordered_map<std::string, Word> words_;
};

}  // namespace vg
