/*
 * Runs a two-question decision tool as a small state machine driven by navigation codes, with a
 * freshly built HTML page as its output. Load must come first: it checks the table layout and
 * fills the question list, without which Compose does nothing. Compose lets Apply change the
 * state, then draws the questions, the active one's tree and the recommendation. The links written
 * into the page carry the codes that Compose takes next.
 */
#include "models/PepDecision.h"

#include <charconv>

#include "database/ContentDatabase.h"
#include "database/DecisionToolLayout.h"
#include "models/PageRoles.h"

namespace vg {

namespace {

// Table numbers and rows are packed into the navigation codes below 1000.
constexpr int kCodeLimit = 1000;
const char* const kQuestionLabels[kDecisionToolQuestions] = {"Exposure Code (EC)",
                                                             "HIV Status Code (HIV SC)"};

void AppendLink(std::string& page, int code, std::string_view label) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    page += "<A HREF=\"";
    page.append(digits, end);
    page += "\">";
    page += label;
    page += "</A>";
}

void AppendBold(std::string& page, std::string_view text) {
    page += "<B>";
    page += text;
    page += "</B>";
}

}  // namespace

// The whole target must be digits: "42003" is a code, while "42003x", an empty target, a negative
// number or one too large for an int is not.
std::optional<int> PepDecision::CodeOf(std::string_view target) {
    int code = 0;
    const auto [end, error] = std::from_chars(target.data(), target.data() + target.size(), code);
    if (error != std::errc() || end != target.data() + target.size() || code < 0)
        return std::nullopt;
    return code;
}

void PepDecision::Load(int table) {
    questions_.clear();
    recommendations_ = -1;
    active_ = -1;
    node_ = 0;
    const std::optional<PageRoles> roles = PageRoles::Read(database_, table);
    firstTable_ = roles ? roles->firstTable : table;
    title_ = database_.PageTitle(firstTable_);
    page_.clear();
    if (!roles || !ReadLayout(*roles)) {
        // ReadLayout may have added questions before it gave up; an empty list is what keeps
        // Compose from drawing a half-read tool.
        questions_.clear();
        return;
    }
    Compose(kNoQuestionCode);
}

bool PepDecision::ReadLayout(const PageRoles& roles) {
    const int firstTable = roles.firstTable;
    // The first role must open a question, since the loop below counts any other table towards the
    // last question in the list.
    if (roles.roles.front() != kRoleQuestion || roles.LastTable() >= kCodeLimit) return false;
    // A question runs from its role-1 table to the table before the next role-1 or role-99
    // table; its last table holds its answers.
    for (int at = 0; at < static_cast<int>(roles.roles.size()) - 1; ++at) {
        if (roles.roles[at] == kRoleQuestion)
            questions_.push_back({"", firstTable + at, 0, -1, -1, std::nullopt});
        else
            ++questions_.back().levels;
    }
    if (questions_.size() != kDecisionToolQuestions) return false;
    TableReader level(database_);
    for (std::size_t q = 0; q < questions_.size(); ++q) {
        Question& question = questions_[q];
        question.label = kQuestionLabels[q];
        // Levels alternate between questions and answers and end with answers.
        if (question.levels < 2 || question.levels % 2 != 0) return false;
        // A question starting at table 40 with two levels uses 40 for its question, 41 for the
        // answers to it and 42 as its answer table.
        question.answers = question.first + question.levels;
        for (int table = question.first; table <= question.answers; ++table) {
            level.OpenTable(table);
            // Rows must fit the three low digits of a code, in the answer table too.
            if (level.RowCount() >= kCodeLimit) return false;
        }
    }
    recommendations_ = roles.LastTable();
    return true;
}

void PepDecision::NewEvaluation() {
    for (Question& question : questions_) {
        question.code = -1;
        question.answerLabel.reset();
    }
    Compose(kNoQuestionCode);
}

LevelTable PepDecision::Level(int level) const {
    return LevelTable(database_, questions_[active_].first + level, level);
}

void PepDecision::Compose(int code) {
    if (questions_.empty()) return;
    // State changes come first, so the page below already shows the new answer or node; a refused
    // code simply redraws the old state.
    Apply(code);
    page_ = "<HTML><HEAD></HEAD><BODY LINK=#086BE7><FONT FACE='PPC_Font2'><B>";
    page_ += kPrompt;
    page_ += "</B><BR><BR><MENU>";
    for (std::size_t q = 0; q < questions_.size(); ++q) {
        const Question& question = questions_[q];
        page_ += "<LI>";
        AppendLink(page_, kQuestionCode + static_cast<int>(q), question.label);
        page_ += ":";
        if (question.answerLabel) {
            page_ += " ";
            AppendBold(page_, *question.answerLabel);
        }
    }
    page_ += "</MENU>";
    AppendTree(page_);
    page_ += "<B>PEP Recommendation:</B><BR><BR>";
    std::vector<int> codes;
    for (const Question& question : questions_) codes.push_back(question.code);
    if (std::optional<std::string> recommendation = Recommendation(codes)) page_ += *recommendation;
    page_ += "</FONT></BODY></HTML>";
}

// Splits a code into kind, table and row: 1042007 is kind 1, table 42, row 7, and 42003 is kind 0,
// table 42, row 3. A code that does not fit the current state returns early and changes nothing.
void PepDecision::Apply(int code) {
    const int kind = code / 1000000;
    const int n = static_cast<int>(questions_.size());
    if (kind == 3) {
        active_ = -1;
    } else if (kind == 2) {
        const int q = code - kQuestionCode;
        if (q >= n) return;
        active_ = q;
        // Reopening a question drops its answer, so the recommendation disappears until it is
        // answered again.
        questions_[q].code = -1;
        questions_[q].answerLabel.reset();
        node_ = 0;
    } else if (kind == 1) {
        if (active_ < 0 || (code / 1000) % 1000 != questions_[active_].answers) return;
        Answer(code % 1000);
    } else if (kind == 0) {
        // Only a question level of the active question's own tree.
        if (active_ < 0) return;
        const int level = code / 1000 - questions_[active_].first;
        const int row = code % 1000;
        // Questions sit on even levels. The range tests stand before the row test because Level
        // opens the table at that offset.
        if (level < 0 || level >= questions_[active_].levels || level % 2 != 0 ||
            row >= Level(level).RowCount())
            return;
        node_ = code;
    }
}

void PepDecision::Answer(int row) {
    Question& question = questions_[active_];
    const TableReader answers(database_, question.answers);
    if (row >= static_cast<int>(answers.RowCount())) return;
    std::int64_t answerCode = kNoAnswer;
    answers.ReadCell(answerCode, AnswerCodeColumn(question.levels), row);
    // An answer with the no-answer code still counts as answered through its label, but its -1
    // yields no recommendation.
    question.code = answerCode == kNoAnswer ? -1 : static_cast<int>(answerCode);
    std::string label;
    answers.ReadCell(label, AnswerLabelColumn(question.levels), row);
    question.answerLabel = label;
    active_ = -1;
    // Moves on to the last question still without an answer; when there is none, no tree is drawn.
    for (int q = static_cast<int>(questions_.size()) - 1; q >= 0; --q) {
        if (questions_[q].answerLabel) continue;
        active_ = q;
        node_ = 0;
        break;
    }
}

void PepDecision::AppendTree(std::string& page) const {
    if (active_ < 0) return;
    if (node_ == 0) {
        AppendNode(page, 0, 0, -1);
        return;
    }
    const int level = node_ / 1000 - questions_[active_].first;
    const int row = node_ % 1000;
    const LevelTable current = Level(level);
    // A row's columns hold its ancestors' keys, each one above that ancestor's row. For a node on
    // level 2 the first pass draws the level 0 question with its level 1 answer as chosen; the
    // second draws the node itself with nothing chosen.
    for (int i = 0; i <= level; i += 2) {
        const int chosen = i + 1 < level ? current.Key(row, i + 1) - 1 : -1;
        AppendNode(page, i, current.Key(row, i) - 1, chosen);
    }
}

void PepDecision::AppendNode(std::string& page, int level, int row, int chosen) const {
    const std::string label = Level(level).Label(row);
    // With no answer chosen this is the current node, which gets the jump anchor.
    if (chosen == -1) {
        page += "<A NAME=\"";
        page += kJumpAnchor;
        page += "\">";
        page += label;
        page += "</A>";
    } else {
        page += label;
    }
    page += "<BR><MENU>";
    const LevelTable answers = Level(level + 1);
    // Answers to one question must lie together, since the walk ends at the first row with another
    // parent key; a result of -1 skips it.
    const int first = answers.FirstRowUnder(level, row + 1);
    for (int at = first; at >= 0 && at < answers.RowCount() && answers.Key(at, level) == row + 1;
         ++at) {
        const std::string answer = answers.Label(at);
        const int code = LinkCode(level + 1, at);
        page += "<LI>";
        if (at == chosen)
            AppendBold(page, answer);
        else if (code < 0)
            page += answer;  // an answer that leads nowhere
        else
            AppendLink(page, code, answer);
    }
    page += "</MENU>";
}

int PepDecision::LinkCode(int level, int row) const {
    const Question& question = questions_[active_];
    // The first question level below the answer that has a question to ask comes next.
    for (int next = level + 1; next < question.levels; next += 2) {
        const int follow = Level(next - 1).FirstRowUnder(level, row + 1);
        if (follow >= 0 && !Level(next).Label(follow).empty())
            return (question.first + next) * 1000 + follow;
    }
    const TableReader answers(database_, question.answers);
    // The answer's key is its row plus one, so row 4 is looked up as 5 in the column of its level.
    const int final = answers.FindRow(CellKey(row + 1), level);
    return final < 0 ? -1 : kAnswerCode + question.answers * 1000 + final;
}

std::optional<std::string> PepDecision::Recommendation(const std::vector<int>& codes) const {
    if (recommendations_ < 0 || codes.empty()) return std::nullopt;
    for (int code : codes)
        if (code < 0) return std::nullopt;
    const TableReader table(database_, recommendations_);
    const int rows = static_cast<int>(table.RowCount());
    std::int64_t cell = 0;
    // Rows sharing the first code must stand together: the scan starts at the found row and stops
    // once that code changes. For codes 3 and 5 it passes a row with 3 and 4 and returns the text
    // of the one with 3 and 5.
    for (int row = table.FindRow(CellKey(codes[0]), RecommendationCodeColumn(0));
         row >= 0 && row < rows; ++row) {
        if (!table.ReadCell(cell, RecommendationCodeColumn(0), row) || cell != codes[0]) break;
        bool matches = true;
        for (std::size_t q = 1; q < codes.size() && matches; ++q)
            matches = table.ReadCell(cell, RecommendationCodeColumn(static_cast<int>(q)), row) &&
                      cell == codes[q];
        if (!matches) continue;
        std::string text;
        table.ReadCell(text, RecommendationTextColumn(static_cast<int>(codes.size())), row);
        return text;
    }
    return std::nullopt;
}

}  // namespace vg
