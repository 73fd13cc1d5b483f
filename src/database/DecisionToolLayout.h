#pragma once

// A decision tool (page kind 1005): two questions, each a run of level tables that alternate
// between question levels (even) and answer levels (odd), laid out as LevelLayout.h says,
// followed by its answer table; then the recommendation table.
namespace vg {

// Table roles (catalog column kCatalogRole): the first table of each question, and the
// recommendation table.
constexpr int kRoleQuestion = 1;
constexpr int kRoleRecommendations = 99;
constexpr int kDecisionToolQuestions = 2;

// Answer table of a question with m level tables: the ancestors' keys in columns 0 ... m - 1,
// its own key in column m, then:
constexpr int AnswerLabelColumn(int levelCount) {
    return levelCount + 1;
}  // Text
constexpr int AnswerCodeColumn(int levelCount) {
    return levelCount + 2;
}  // UInt16

// Recommendation table: the answer codes of questions 0 ... n - 1 (UInt16; sorted by the first),
// then the recommendation (Text).
constexpr int RecommendationCodeColumn(int question) {
    return question + 1;
}
constexpr int RecommendationTextColumn(int questions) {
    return questions + 1;
}

}  // namespace vg
