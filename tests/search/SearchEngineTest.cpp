#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "database/PageKind.h"
#include "pages/PageDirectory.h"
#include "pages/PageText.h"
#include "search/PlainText.h"
#include "search/SearchFixture.h"
#include "search/TextMarks.h"
#include "text/LinkAddress.h"

namespace vg {
namespace {

using test::SampleSearch;

bool AnyHit(const SearchAnswer& answer, const std::function<bool(const SearchHit&)>& test) {
    return std::ranges::any_of(answer.hits, test);
}

std::string WithoutAnchor(const std::string& link) {
    return link.substr(0, link.find('#'));
}

TEST(PlainTextTest, DropsTagsDecodesReferencesAndNotesAnchors) {
    const PlainText text = HtmlToPlainText(
        "<HTML><BODY><B>Dose</B>:<BR>1&nbsp;g &amp; more &#x3b1;&#946; &bogus; <"
        "A NAME=\"0\"></A>Renal:</B> q12h<BR><BR>end<A NAME='x'>");
    EXPECT_EQ(text.text, "Dose: 1 g & more \u03b1\u03b2 &bogus; Renal: q12h end");
    ASSERT_EQ(text.anchors.size(), 2u);
    EXPECT_EQ(text.anchors[0].name, "0");
    EXPECT_EQ(text.text.substr(text.anchors[0].offset, 6), "Renal:");
    EXPECT_EQ(text.anchors[1].name, "x");
    EXPECT_EQ(text.anchors[1].offset, text.text.size());
    // A tag cut short ends the text rather than running past it.
    EXPECT_EQ(HtmlToPlainText("abc <B unterminated").text, "abc");
}

TEST(ResultPlaceTest, ReadsLinksAndGridLinks) {
    EXPECT_EQ(ResultPlace("L0b0002#1")->records, std::vector<std::uint16_t>{2});
    EXPECT_EQ(ResultPlace("L0b0002#1")->anchor, "1");
    const std::optional<PlaceRequest> grid = ResultPlace("L180003,2");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->tableField, 0x18);
    EXPECT_EQ(grid->records, (std::vector<std::uint16_t>{3, 2}));
    for (const char* bad : {"", "L18", "L180003,", "L180003,x", "L180003,70000"})
        EXPECT_FALSE(ResultPlace(bad)) << bad;
}

TEST(TextMarksTest, MarksWordFormsAndTheWordBeingTyped) {
    struct Case {
        const char* query;
        bool typing;
        const char* text;
        const char* bracketed;
    };
    const Case cases[] = {
        {"infections", false, "Skin infection, infected and infectious",
         "Skin [infection], [infected] and infectious"},
        {"renal dose", false, "Renal dosing: dose by CrCl", "[Renal] [dosing]: [dose] by CrCl"},
        {"vanco", true, "Vancomycin or vancomycin-resistant",
         "[Vancomycin] or [vancomycin]-resistant"},
        {"vanco", false, "Vancomycin", "Vancomycin"},
        {"MRSA -skin NOT foot", false, "MRSA skin foot", "[MRSA] skin foot"},
        {"\"renal dose\"", false, "renal dose", "[renal] [dose]"},
    };
    for (const Case& c : cases) {
        const WordMatcher matcher(c.query, c.typing);
        EXPECT_EQ(Bracketed(MakeSnippet(c.text, FindMarks(c.text, matcher))), c.bracketed)
            << c.query;
    }
}

TEST(TextMarksTest, SnippetStartsNearTheFirstMatchAndCutsAtSpaces) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "word" + std::to_string(i) + " ";
    text += "target and then some more words after it until the end of the text";
    const std::vector<TextSpan> marks = FindMarks(text, WordMatcher("target", false));
    const Snippet snippet = MakeSnippet(text, marks, 60);
    EXPECT_TRUE(snippet.text.starts_with("\u2026word")) << snippet.text;
    EXPECT_TRUE(snippet.text.ends_with(" \u2026") || snippet.text.ends_with("\u2026"))
        << snippet.text;
    ASSERT_EQ(snippet.marks.size(), 1u);
    EXPECT_EQ(snippet.text.substr(snippet.marks[0].start, snippet.marks[0].length), "target");
    EXPECT_LE(snippet.text.size(), 60u + 6u);
    // No match: the text's start.
    EXPECT_TRUE(MakeSnippet(text, {}, 20).text.starts_with("word0 word1"));
}

TEST(SearchEngineTest, FindsWordFormsPhrasesPrefixesAndSuggestsSpellings) {
    SampleSearch& sample = SampleSearch::Get();
    // Stemming: the plural finds pages that only say "infection".
    const SearchAnswer plural = sample.Find("infections");
    ASSERT_FALSE(plural.hits.empty());
    EXPECT_TRUE(AnyHit(plural, [](const SearchHit& hit) {
        return Bracketed(hit.snippet).find("[infection]") != std::string::npos ||
               Bracketed(hit.snippet).find("[Infection]") != std::string::npos;
    }));

    // A phrase needs its words side by side, in order.
    const SearchAnswer phrase = sample.Find("\"renal dose\"", 200);
    const SearchAnswer words = sample.Find("renal dose", 200);
    const SearchAnswer reversed = sample.Find("\"dose renal\"", 200);
    ASSERT_FALSE(phrase.hits.empty());
    EXPECT_LE(phrase.matches, words.matches);
    EXPECT_LT(reversed.matches, phrase.matches);

    // While typing, the last word finds the words it begins; typed out, it is a whole word.
    EXPECT_FALSE(sample.Find("vancomy", 20, true).hits.empty());
    EXPECT_TRUE(sample.Find("vancomy", 20, false).hits.empty());
    EXPECT_FALSE(sample.Find("renal do", 20, true).hits.empty());

    // Nothing matches a misspelling; the handbook's spelling is offered.
    const SearchAnswer misspelt = sample.Find("vancomicin");
    EXPECT_TRUE(misspelt.hits.empty());
    EXPECT_EQ(misspelt.suggestion, "vancomycin");
    EXPECT_EQ(sample.Find("vancomicin", 20, true).suggestion, "vancomycin");
    EXPECT_EQ(sample.Find(" vancomicin  ", 20, true).suggestion, "vancomycin");
    EXPECT_EQ(sample.Find("renal vancomicin ", 20, true).suggestion, "renal vancomycin");
    EXPECT_EQ(sample.Find("zzzqqqxxx").suggestion, "");
    // Stray syntax is taken word for word.
    EXPECT_FALSE(sample.Find("vancomycin AND").hits.empty());
    EXPECT_TRUE(sample.Find("   ").hits.empty());
}

TEST(SearchEngineTest, TheTitleWeighsMoreThanTheBody) {
    SampleSearch& sample = SampleSearch::Get();
    const SearchAnswer answer = sample.Find("vancomycin", 5);
    ASSERT_FALSE(answer.hits.empty());
    const SearchHit& best = answer.hits.front();
    const std::string named = best.title + " " + best.heading;
    EXPECT_NE(named.find("ancomycin"), std::string::npos) << best.title << " / " << best.heading;
}

// Every kind of place is indexed, and each result's link opens that place.
TEST(SearchEngineTest, EveryKindIsFoundAndItsLinkLeadsThere) {
    SampleSearch& sample = SampleSearch::Get();
    ContentDatabase& database = sample.Database();
    PageDirectory pages;
    pages.Build(database);
    std::set<DocumentKind> found;
    for (const DocumentPlace& place : sample.Documents().Places()) {
        if (found.contains(place.kind)) continue;
        const std::optional<SearchDocument> document = sample.Documents().Compose(place);
        if (!document || (document->body.text.empty() && document->heading.empty())) continue;
        // Its heading (or first words), as a phrase, finds it.
        std::string words =
            !document->heading.empty() ? document->heading : document->body.text.substr(0, 40);
        words = words.substr(0, words.rfind(' ') == std::string::npos || words.size() < 40
                                    ? words.size()
                                    : words.rfind(' '));
        const SearchAnswer answer = sample.Find("\"" + words + "\"", 100);
        const auto hit = std::ranges::find_if(answer.hits, [&](const SearchHit& h) {
            return h.kind == place.kind &&
                   WithoutAnchor(h.link) == WithoutAnchor(document->place.link);
        });
        ASSERT_NE(hit, answer.hits.end()) << KindName(place.kind) << ": " << words;
        found.insert(place.kind);

        const std::optional<ParsedLink> link = ParseLinkAddress(hit->link);
        ASSERT_TRUE(link) << hit->link;
        const int kind = database.PageKind(link->tableField - 1);
        switch (place.kind) {
            case DocumentKind::Page:
            case DocumentKind::IndexEntry: {
                const std::optional<ComposedPage> page =
                    ComposeLinkedPage(database, pages, hit->link);
                if (place.kind == DocumentKind::Page) {
                    ASSERT_TRUE(page) << hit->link;
                    EXPECT_EQ(page->title, hit->title);
                }
                break;
            }
            case DocumentKind::Record:
                EXPECT_EQ(kind, kTreeHtmlPage) << hit->link;
                break;
            case DocumentKind::Grid:
                EXPECT_EQ(kind, kCrossReferencePage) << hit->link;
                EXPECT_NE(hit->link.find(','), std::string::npos) << hit->link;
                break;
            case DocumentKind::Abbreviation:
                EXPECT_EQ(kind, kKeyPage) << hit->link;
                EXPECT_EQ(hit->title, "Key/Abbrevations");
                break;
            case DocumentKind::Figure:
                EXPECT_EQ(kind, kFigurePage) << hit->link;
                EXPECT_EQ(hit->title, document->title);
                break;
            case DocumentKind::Note:
                break;
        }
    }
    EXPECT_EQ(found.size(), 6u) << "page, record, grid, abbreviation, figure and index";
}

TEST(SearchEngineTest, AMatchInASectionLinksThatSection) {
    SampleSearch& sample = SampleSearch::Get();
    PageDirectory pages;
    pages.Build(sample.Database());
    const SearchAnswer answer = sample.Find("trough", 50);
    const auto sectioned = std::ranges::find_if(answer.hits, [](const SearchHit& hit) {
        return hit.kind == DocumentKind::Page && hit.link.find('#') != std::string::npos;
    });
    ASSERT_NE(sectioned, answer.hits.end());
    const std::optional<ComposedPage> page =
        ComposeLinkedPage(sample.Database(), pages, sectioned->link);
    ASSERT_TRUE(page);
    const std::string anchor = sectioned->link.substr(sectioned->link.find('#') + 1);
    const PlainText text = HtmlToPlainText(page->html);
    // The first match lies after that section's anchor, and before the next one.
    const auto at = std::ranges::find(text.anchors, anchor, &TextAnchor::name);
    ASSERT_NE(at, text.anchors.end());
    const std::vector<TextSpan> marks = FindMarks(text.text, WordMatcher("trough", false));
    ASSERT_FALSE(marks.empty());
    EXPECT_LE(at->offset, marks.front().start);
    if (at + 1 != text.anchors.end()) {
        EXPECT_GT((at + 1)->offset, marks.front().start);
    }
    EXPECT_FALSE(sectioned->words.empty());
}

// Searching an index label leads where the index entry leads, nearly always among the first
// three; searching an abbreviation's meaning finds the key.
TEST(SearchEngineTest, IndexLabelsAndMeaningsRankTheirPlacesFirst) {
    SampleSearch& sample = SampleSearch::Get();
    int labels = 0, inTopThree = 0, meanings = 0, meaningsInTopTen = 0;
    std::vector<std::string> missed;
    for (const DocumentPlace& place : sample.Documents().Places()) {
        if (place.kind != DocumentKind::IndexEntry && place.kind != DocumentKind::Abbreviation)
            continue;
        const std::optional<SearchDocument> document = sample.Documents().Compose(place);
        if (!document) continue;
        if (place.kind == DocumentKind::IndexEntry) {
            ++labels;
            const SearchAnswer answer = sample.Find(document->heading, 3);
            if (AnyHit(answer,
                       [&](const SearchHit& hit) { return hit.link == document->place.link; }))
                ++inTopThree;
            else
                missed.push_back(document->heading);
        } else {
            const std::string& text = document->heading;
            const std::string meaning = text.substr(std::min(text.size(), text.find(": ") + 2));
            if (meaning.empty()) continue;
            // A one-word meaning as common as "penicillin" names hundreds of places: the key is
            // among them, and for nearly every meaning among the first ten.
            const SearchAnswer answer = sample.Find(meaning, 1000);
            const auto key = std::ranges::find_if(answer.hits, [&](const SearchHit& hit) {
                return hit.kind == DocumentKind::Abbreviation && hit.heading == document->heading;
            });
            EXPECT_NE(key, answer.hits.end()) << meaning;
            if (key - answer.hits.begin() < 10) ++meaningsInTopTen;
            ++meanings;
        }
    }
    ASSERT_GT(labels, 0);
    ASSERT_GT(meanings, 0);
    EXPECT_GE(meaningsInTopTen * 100, meanings * 90) << meaningsInTopTen << " of " << meanings;
    std::cout << "index labels leading to their place in the top 3: " << inTopThree << " of "
              << labels << "; meanings finding the key in the top 10: " << meaningsInTopTen
              << " of " << meanings << '\n';
    EXPECT_GE(inTopThree * 100, labels * 95)
        << inTopThree << " of " << labels
        << "; first missed: " << (missed.empty() ? "" : missed.front());
}

}  // namespace
}  // namespace vg
