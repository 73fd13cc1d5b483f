#include <gtest/gtest.h>
#include <xapian.h>

#include "search/IndexFormat.h"
#include "search/PhraseFilter.h"

namespace vg {
namespace {

Xapian::Query Parse(const std::string& text) {
    Xapian::QueryParser parser;
    parser.set_stemmer(EnglishStemmer());
    parser.set_stemming_strategy(Xapian::QueryParser::STEM_ALL);
    parser.set_default_op(Xapian::Query::OP_AND);
    return parser.parse_query(text, Xapian::QueryParser::FLAG_PHRASE |
                                        Xapian::QueryParser::FLAG_LOVEHATE |
                                        Xapian::QueryParser::FLAG_BOOLEAN);
}

SearchDocument Page(std::string title, std::string heading, std::string body,
                    DocumentKind kind = DocumentKind::Page) {
    return {{kind, "L010001", -1, -1}, std::move(title), std::move(heading), {std::move(body), {}}};
}

// The index holds no positions: whether a place holds a phrase is decided from its own text,
// side by side, in order, within one of the texts the index took in.
TEST(PhraseFilterTest, KeepsPlacesThatHoldThePhraseInOneText) {
    struct Case {
        const char* what;
        const char* query;
        SearchDocument document;
        bool matches;
    };
    const Case cases[] = {
        {"in the body", "\"renal dose\"", Page("Vancomycin", "", "adjust the renal dose daily"),
         true},
        {"in another order", "\"dose renal\"", Page("Vancomycin", "", "adjust the renal dose"),
         false},
        {"words apart", "\"renal dose\"", Page("", "", "renal function and dose"), false},
        {"word forms", "\"renal doses\"", Page("", "", "Renal dosing: by CrCl"), true},
        {"in the heading", "\"trough level\"", Page("Vancomycin", "Trough levels", "none"), true},
        {"from the title into the body", "\"renal dose\"", Page("Renal", "", "dose by CrCl"),
         false},
        {"an index label's title is not its own", "\"renal dose\"",
         Page("Renal dose", "Vancomycin", "", DocumentKind::IndexEntry), false},
        {"every phrase", "\"renal dose\" \"trough level\"",
         Page("", "", "renal dose by trough level"), true},
        {"one phrase of two", "\"renal dose\" \"trough level\"",
         Page("", "", "renal dose by level trough"), false},
        {"a hyphened word", "vancomycin-resistant", Page("", "", "vancomycin resistant"), true},
        {"a hyphened word turned round", "vancomycin-resistant",
         Page("", "", "resistant vancomycin"), false},
    };
    for (const Case& c : cases) {
        const PhraseFilter filter(Parse(c.query));
        EXPECT_FALSE(filter.Empty()) << c.what;
        EXPECT_EQ(filter.Matches(c.document), c.matches) << c.what;
    }
}

TEST(PhraseFilterTest, OnlyPhrasesEveryMatchMustHoldAreChecked) {
    for (const char* query : {"vancomycin", "\"dose renal\" OR vancomycin",
                              "vancomycin -\"dose renal\"", "vancomycin NOT \"dose renal\""})
        EXPECT_TRUE(PhraseFilter(Parse(query)).Empty()) << query;
    const PhraseFilter required(Parse("vancomycin AND \"renal dose\""));
    EXPECT_TRUE(required.Matches(Page("", "", "vancomycin: the renal dose")));
    EXPECT_FALSE(required.Matches(Page("", "", "vancomycin: the dose, renal")));
}

}  // namespace
}  // namespace vg
