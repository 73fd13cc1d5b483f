#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/LevelTable.h"

namespace vg {

class ContentDatabase;
struct PageRoles;

// The post-exposure prophylaxis tool: two questions, each answered by walking its tree of
// questions and answers, and the recommendation for the pair of answer codes. The whole state
// is one HTML page; every choice on it is a link whose target is a decimal navigation code.
class PepDecision {
  public:
    static constexpr const char* kPrompt =
        "Please specify the following EC and HVI SC codes to see the Post-Exposure Prophylaxis "
        "(PEP) Recommendation";
    static constexpr const char* kJumpAnchor = "jump here";
    // Navigation codes.
    static constexpr int kAnswerCode = 1000000;    // + answer table x 1000 + row
    static constexpr int kQuestionCode = 2000000;  // + question
    static constexpr int kNoQuestionCode = 3000000;
    static constexpr int kNoAnswer = 0xFFFF;

    explicit PepDecision(ContentDatabase& database) : database_(database) {}

    // Reads the page of the table and composes its start. A page not laid out as a decision
    // tool keeps its title and shows an empty page.
    void Load(int table);
    // Applies a navigation code and composes the page anew.
    void Compose(int code);
    // Clears every answer and composes the start.
    void NewEvaluation();
    // A link's target as a navigation code; nothing when it is not one (a link address).
    static std::optional<int> CodeOf(std::string_view target);

    const std::string& Title() const { return title_; }
    const std::string& Page() const { return page_; }
    int FirstTable() const { return firstTable_; }
    int ActiveQuestion() const { return active_; }
    // The recommendation for these answer codes; nothing when the table has no row for them.
    std::optional<std::string> Recommendation(const std::vector<int>& codes) const;

  private:
    struct Question {
        const char* label = "";
        int first = -1;  // its first level table
        int levels = 0;
        int answers = -1;  // its answer table
        int code = -1;
        std::optional<std::string> answerLabel;
    };

    bool ReadLayout(const PageRoles& roles);
    void Apply(int code);
    void Answer(int row);
    // The active question's tree down to its current node, each node with its answers.
    void AppendTree(std::string& page) const;
    void AppendNode(std::string& page, int level, int row, int chosen) const;
    // The code of the answer's link; -1 when nothing follows it.
    int LinkCode(int level, int row) const;
    LevelTable Level(int level) const;

    ContentDatabase& database_;
    std::string title_;
    std::string page_;
    int firstTable_ = 0xFFFF;
    int recommendations_ = -1;
    std::vector<Question> questions_;
    int active_ = -1;
    int node_ = 0;
};

}  // namespace vg
