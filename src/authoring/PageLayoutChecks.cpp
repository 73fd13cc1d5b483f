#include "authoring/PageLayoutChecks.h"

#include <algorithm>
#include <set>

#include "authoring/TextCheck.h"
#include "database/CrossReferenceLayout.h"
#include "database/DecisionToolLayout.h"
#include "database/DualListLayout.h"
#include "database/FigureLayout.h"
#include "database/IndexLayout.h"
#include "database/KeyLayout.h"
#include "database/PageKind.h"
#include "database/PlainTextLayout.h"
#include "database/TablePageLayout.h"
#include "database/TreePageLayout.h"
#include "models/PepDecision.h"
#include "pages/PageDirectory.h"
#include "text/LinkAddress.h"

namespace vg {

namespace {

constexpr int kDecisionLimit = 1000;  // table numbers and rows of a decision tool stay below this

int Rows(CheckContext& context, int table) {
    return static_cast<int>(context.Reader(table).RowCount());
}

// A run of level tables in which each row of level k holds its ancestors' keys in columns
// 0 ... k - 1, its own key (its 1-based row number) in column k and its label in `labelColumn`.
// Every key column is searched by halving, so each must ascend.
void CheckLevel(CheckContext& context, const std::vector<int>& levels, int k, int labelColumn,
                const std::string& layout) {
    int table = levels[k];
    // The label is the last column this method reads. With labels right after the keys, level 1
    // has its keys in columns 0 and 1 and its label in column 2, so it needs three columns.
    if (!context.ExpectColumnCount(table, labelColumn + 1, layout)) return;
    for (int level = 0; level <= k; ++level) {
        int column = LevelKeyColumn(level);
        // Stops at the first column of the wrong type, since the comparisons further down read
        // these columns as numbers.
        if (!context.ExpectNumeric(table, column,
                                   level == k ? "the entry's own key" : "an ancestor's key"))
            return;
        context.ExpectSorted(table, column,
                             "the reader finds entries by halving search on their keys");
    }
    // With own keys equal to row numbers, a parent key p leads directly to row p - 1 of the level
    // above; the ancestor comparison below relies on that.
    context.ExpectRowKeys(table, LevelKeyColumn(k), "the entry's own key");
    context.ExpectText(table, labelColumn, "the entry's label");
    // The top level has no parents to compare with.
    if (k == 0) return;
    int parents = Rows(context, levels[k - 1]);
    for (int row = 0; row < Rows(context, table); ++row) {
        // A cell without a number counts as 0, which names no row and is reported like other bad
        // keys.
        std::int64_t parent = context.Number(table, row, ParentKeyColumn(k)).value_or(0);
        if (parent < 1 || parent > parents) {
            context.Report(table, row, ParentKeyColumn(k),
                           "parent key " + std::to_string(parent) + " names no row of " +
                               context.Table(levels[k - 1]).name);
            // One report per table is enough: a shifted key column would otherwise repeat the same
            // complaint for row after row.
            return;
        }
        // The parent's own key is the parent key itself, so only the levels above it are compared.
        // On level 2, a row with keys 1, 3 has row 3 of level 1 as its parent, and that row must
        // hold 1 in column 0.
        for (int level = 0; level < k - 1; ++level) {
            int column = LevelKeyColumn(level);
            if (context.Number(table, row, column) !=
                context.Number(levels[k - 1], static_cast<int>(parent) - 1, column)) {
                context.Report(table, row, column,
                               "the ancestor key differs from the one its parent row holds");
                return;
            }
        }
    }
}

// Rows of level k with a label but no row beneath them on level k + 1.
void CheckChildren(CheckContext& context, const std::vector<int>& levels, int k, int labelColumn) {
    // Collects the parent keys used one level down. An unreadable key goes in as 0, which matches
    // no entry, because the keys looked up start at 1.
    std::set<std::int64_t> parents;
    for (int row = 0; row < Rows(context, levels[k + 1]); ++row)
        parents.insert(context.Number(levels[k + 1], row, ParentKeyColumn(k + 1)).value_or(0));
    // Entries with an empty label are passed over. The entry's key is its row index plus one.
    for (int row = 0; row < Rows(context, levels[k]); ++row)
        if (!context.Text(levels[k], row, labelColumn).empty() && !parents.contains(row + 1))
            context.Report(levels[k], row, -1,
                           "the entry has nothing beneath it: choosing it shows an empty page");
}

// The link column of a table page's last level: a link the entry leads straight to. The reader
// ignores a link shorter than a link address, so the entry would show nothing.
void CheckDirectLinks(CheckContext& context, int table, int levelCount) {
    int column = TablePageLinkColumn(levelCount);
    if (!context.ExpectText(table, column, "the link column")) return;
    for (int row = 0; row < Rows(context, table); ++row) {
        std::string link = context.Text(table, row, column);
        // An empty cell is no error; it means that the entry has no direct link.
        if (!link.empty() && !ParseLinkAddress(link))
            context.Report(table, row, column,
                           "the direct link \"" + link +
                               "\" is shorter than a link address (L + 6 hexadecimal digits); "
                               "the reader ignores it");
    }
}

// A tree page's label list may be shorter than its sections: the last item names every section
// after it, in the pane and its jump list alike. A longer list names columns that are not there.
void CheckTreeSectionLabels(CheckContext& context, int table, int firstSection) {
    const int sections = std::max(0, context.Reader(table).ColumnCount() - firstSection);
    const std::string& labels = context.Table(table).labels;
    const int count = LabelCount(labels);
    if (count > sections)
        context.Report(table, -1, -1,
                       "the label list \"" + labels + "\" has " + std::to_string(count) +
                           " labels after its first \"|\", but the table has only " +
                           std::to_string(sections) + " sections (columns " +
                           std::to_string(firstSection) + " on)");
}

// Kind 1002 (table of entries: the last level has a link column before the label) and kind
// 1000 (tree with an HTML pane: the last level's label is followed by the sections).
void CheckLevelPage(CheckContext& context, const CheckedPage& page, bool tablePage) {
    const std::vector<int>& levels = page.tables;
    int count = static_cast<int>(levels.size());
    std::string layout = tablePage ? "a table page (kind 1002)" : "a tree page (kind 1000)";
    for (int k = 0; k < count; ++k) {
        bool last = k == count - 1;
        int labelColumn = tablePage ? TablePageLabelColumn(k, count) : LevelLabelColumn(k);
        CheckLevel(context, levels, k, labelColumn, layout);
        if (!last) {
            CheckChildren(context, levels, k, labelColumn);
            continue;
        }
        if (tablePage) CheckDirectLinks(context, levels[k], count);
        int firstSection = tablePage ? TablePageFirstSection(count) : TreePageFirstSection(count);
        for (int column = firstSection; column < context.Reader(levels[k]).ColumnCount(); ++column)
            context.ExpectText(levels[k], column, "a section");
        if (tablePage)
            context.ExpectLabelsFrom(levels[k], firstSection, "sections");
        else
            CheckTreeSectionLabels(context, levels[k], firstSection);
    }
}

// A header hierarchy of a cross-reference page; its last level holds the grid's headers.
void CheckHierarchy(CheckContext& context, const std::vector<int>& levels) {
    // The rules for levels hold for each header table. On top of that, the last level must name
    // its groups one after the other, without leaving one out.
    int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) {
        CheckLevel(context, levels, i, LevelLabelColumn(i), "a cross-reference header table");
        if (i + 1 < count) CheckChildren(context, levels, i, LevelLabelColumn(i));
    }
    // With a single level there are no groups above the headers.
    if (count < 2) return;
    int leaf = levels.back();
    int parentColumn = ParentKeyColumn(count - 1);
    int groups = Rows(context, levels[count - 2]);
    // Starting at 0 makes the first row's parent key 1 in a sound table, since 0 itself has been
    // reported by CheckLevel.
    std::int64_t previous = 0;
    for (int row = 0; row < Rows(context, leaf); ++row) {
        std::int64_t parent = context.Number(leaf, row, parentColumn).value_or(0);
        // A key may repeat or rise by one. Keys 1, 1, 2, 3 pass; in 1, 1, 3 the 3 is reported,
        // because group 2 has no headers.
        if (parent != previous && parent != previous + 1) {
            context.Report(
                leaf, row, parentColumn,
                "parent key " + std::to_string(parent) + " follows " + std::to_string(previous) +
                    "; the grid takes a group's headers up to the first row of the next key");
            return;
        }
        previous = parent;
    }
    // Steps of one cannot show that groups at the end lack headers. Keys 1, 1, 2 pass the loop,
    // but with three groups the last key must be 3.
    if (previous != groups)
        context.Report(leaf, -1, parentColumn,
                       "the last parent key is " + std::to_string(previous) + " for " +
                           std::to_string(groups) + " groups: every group needs headers");
}

// A grid label or cell: its links are "<A HREF" with the target in double quotes, a link
// address of exactly seven characters naming a footnote row; any other markup would be drawn as
// it stands.
void CheckGridText(CheckContext& context, int table, int row, int column) {
    std::string text = context.Text(table, row, column);
    if (std::string markup = GridMarkup(text); !markup.empty())
        context.Report(table, row, column,
                       "markup \"" + markup +
                           "\" in a grid text, which the grid draws as it stands: grid labels and "
                           "cells are plain text with footnote links (<A HREF=\"L......\">1</A>)");
    // Starting again one character further on finds the next link in the text, so a bad link does
    // not hide those after it.
    for (std::size_t at = text.find("<A HREF"); at != std::string::npos;
         at = text.find("<A HREF", at + 1)) {
        // Without an opening quote the closing one is set to npos as well, so the single test
        // below covers both.
        std::size_t open = text.find('"', at);
        std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
        std::size_t tagEnd = text.find('>', at);
        // A closing quote behind the tag's ">" belongs to later text, not to this link's target.
        if (close == std::string::npos || close > tagEnd) {
            context.Report(table, row, column,
                           "a grid link needs its target in double quotes: <A HREF=\"L......\">");
            continue;
        }
        std::string target = text.substr(open + 1, close - open - 1);
        auto link = ParseLinkAddress(target);
        if (target.size() != kGridLinkLength || !link) {
            context.Report(table, row, column,
                           "grid link \"" + target + "\" must be a link address of 7 characters");
            continue;
        }
        // The table field is the table number plus one, so field 1 means table 0, and field 0
        // gives -1 and is refused below.
        int notes = link->tableField - 1;
        // The order matters: the table number is tested before the table's columns are asked
        // about, and the column types before the record is searched for.
        if (notes < 0 || notes >= context.TableCount() ||
            !context.IsNumeric(notes, kFootnoteRecord) || !context.IsText(notes, kFootnoteText) ||
            context.FirstRowWith(notes, kFootnoteRecord, link->record) < 0)
            context.Report(table, row, column,
                           "grid link " + target +
                               " names no footnote (a table with the record in column 0 and its "
                               "text in column 1)");
    }
}

// Splits the page's tables by role. With roles 0, 0, 1, 1, 99, 0, the tables 0 and 1 are the row
// headers, 2 and 3 the column headers, 4 the cells and 5 a footnote table. The two hierarchies are
// checked on their own first, then the grid is measured against their last levels.
void CheckCrossReference(CheckContext& context, const CheckedPage& page) {
    const std::vector<int>& tables = page.tables;
    // Zero means not found. That is unambiguous because the search starts at 1: the first table
    // always belongs to the row headers.
    std::size_t second = 0, cells = 0;
    // Ends at the first cell table, so a table of role 1 after the cells does not count as the
    // second hierarchy.
    for (std::size_t i = 1; i < tables.size() && !cells; ++i) {
        int role = context.Table(tables[i]).role;
        if (role == kRoleCells) cells = i;
        if (role == kRoleSecondHierarchy && !second) second = i;
    }
    if (!cells || !second) {
        context.Report(tables.front(), -1, -1,
                       std::string("a cross-reference page needs ") +
                           (second ? ""
                                   : "a table of role 1 (the second "
                                     "header hierarchy) and ") +
                           (cells ? "" : "a table of role 99 (the cells) ") +
                           "after its first table");
        return;
    }
    if (second > cells) second = cells;
    std::vector<int> rows(tables.begin(), tables.begin() + second);
    std::vector<int> columns(tables.begin() + second, tables.begin() + cells);
    if (rows.empty() || columns.empty()) return;
    CheckHierarchy(context, rows);
    CheckHierarchy(context, columns);
    // Header labels on each level may carry footnote links, so they go through the same text check
    // as the cells.
    for (const std::vector<int>* hierarchy : {&rows, &columns})
        for (std::size_t i = 0; i < hierarchy->size(); ++i)
            for (int row = 0; row < Rows(context, (*hierarchy)[i]); ++row)
                CheckGridText(context, (*hierarchy)[i], row, LevelLabelColumn(static_cast<int>(i)));

    // The last level of each hierarchy sets the grid's size: one row per row header, and one
    // column per column header after the leading columns that hold no cells.
    int cellTable = tables[cells];
    int leafRows = Rows(context, rows.back());
    int leafColumns = Rows(context, columns.back());
    if (Rows(context, cellTable) != leafRows)
        context.Report(cellTable, -1, -1,
                       "has " + std::to_string(Rows(context, cellTable)) + " rows for the " +
                           std::to_string(leafRows) + " row headers of " +
                           context.Table(rows.back()).name);
    // For example, 5 column headers need 5 + kGridFirstCellColumn columns, no more and no fewer.
    if (context.Reader(cellTable).ColumnCount() != leafColumns + kGridFirstCellColumn)
        context.Report(cellTable, -1, -1,
                       "has " + std::to_string(context.Reader(cellTable).ColumnCount()) +
                           " columns; the " + std::to_string(leafColumns) + " column headers of " +
                           context.Table(columns.back()).name + " need " +
                           std::to_string(leafColumns + kGridFirstCellColumn));
    for (int column = kGridFirstCellColumn; column < context.Reader(cellTable).ColumnCount();
         ++column) {
        // A column that is not text is reported once, and its rows are not read as text.
        if (!context.ExpectText(cellTable, column, "a cell")) continue;
        for (int row = 0; row < Rows(context, cellTable); ++row)
            CheckGridText(context, cellTable, row, column);
    }
    // The tables behind the cells hold the footnotes that grid links name. Only a numeric record
    // column is tested for its order.
    for (std::size_t i = cells + 1; i < tables.size(); ++i) {
        if (context.ExpectNumeric(tables[i], kFootnoteRecord, "a footnote's record number"))
            context.ExpectSorted(tables[i], kFootnoteRecord,
                                 "footnotes are found by halving search");
        context.ExpectText(tables[i], kFootnoteText, "a footnote's text");
    }
}

// Where a decision-tool answer leads: a follow-up question or a row of the answer table.
bool AnswerLeadsSomewhere(CheckContext& context, const std::vector<int>& levels, int answers, int k,
                          int x) {
    // Levels alternate between questions (even) and answers (odd), and k is an answer level. The
    // loop therefore visits the question levels below it.
    int m = static_cast<int>(levels.size());
    for (int j = k + 1; j < m; j += 2) {
        // Finds the first row of answer level j - 1 that descends from answer x. A question level
        // has one row per answer of the level above, so the same row index g leads to its
        // follow-up question. An empty label there means no question, and the next pair of levels
        // is tried.
        int g = context.FirstRowWith(levels[j - 1], LevelKeyColumn(k), x + 1);
        if (g >= 0 && !context.Text(levels[j], g, LevelLabelColumn(j)).empty()) return true;
    }
    // With no further question, a row of the answer table that holds the answer's key among its
    // ancestors is the way on.
    return context.FirstRowWith(answers, LevelKeyColumn(k), x + 1) >= 0;
}

// Checks one question's levels and then its answer table. With four levels, 0 and 2 hold
// questions, 1 and 3 answers; the answer table has the keys of the four levels in columns 0 to 3
// and its own key in column 4, besides label and code.
void CheckQuestion(CheckContext& context, const std::vector<int>& levels, int answers) {
    int m = static_cast<int>(levels.size());
    // An odd number would leave a question level without answers, and the parity tests below would
    // take answers for questions.
    if (m < 2 || m % 2) {
        context.Report(levels.front(), -1, -1,
                       "a question needs question and answer levels in pairs before its answer "
                       "table; it has " +
                           std::to_string(m) + " level tables");
        return;
    }
    for (int k = 0; k < m; ++k) {
        CheckLevel(context, levels, k, LevelLabelColumn(k), "a decision-tool level");
        // The question for an answer is found by the answer's row number, so both levels must have
        // the same number of rows. Level 0 has no answers above it and is exempt.
        if (k % 2 == 0 && k > 0 && Rows(context, levels[k]) != Rows(context, levels[k - 1]))
            context.Report(levels[k], -1, -1,
                           "a follow-up question level must have one row per answer of " +
                               context.Table(levels[k - 1]).name + " (" +
                               std::to_string(Rows(context, levels[k - 1])) + ")");
    }
    if (!context.ExpectColumnCount(answers, AnswerCodeColumn(m) + 1,
                                   "a decision-tool answer table"))
        return;
    // Runs one step past the levels: columns 0 to m - 1 hold ancestor keys, column m the answer's
    // own key. The own key needs no sorting test because it must equal the row number, which is
    // tested next.
    for (int level = 0; level <= m; ++level) {
        if (!context.ExpectNumeric(answers, LevelKeyColumn(level), "a key")) return;
        if (level < m)
            context.ExpectSorted(answers, LevelKeyColumn(level),
                                 "answers are found by their ancestors' keys");
    }
    context.ExpectRowKeys(answers, LevelKeyColumn(m), "the answer's own key");
    context.ExpectText(answers, AnswerLabelColumn(m), "the answer's label");
    context.ExpectNumeric(answers, AnswerCodeColumn(m), "the answer code");
    // Visits the answer levels only. Each answer must lead to a follow-up question or to a row of
    // the answer table.
    for (int k = 1; k < m; k += 2)
        for (int x = 0; x < Rows(context, levels[k]); ++x)
            if (!AnswerLeadsSomewhere(context, levels, answers, k, x))
                context.Report(
                    levels[k], x, -1,
                    "the answer leads nowhere: no follow-up question and no final answer");
}

// The answer codes of a question's final answers (its last table), without "no code".
std::set<int> AnswerCodes(CheckContext& context, const std::vector<int>& question) {
    const int answers = question.back();
    // The last table holds the final answers and is not a level; the place of its code column
    // follows from the levels alone.
    const int levelCount = static_cast<int>(question.size()) - 1;
    std::set<int> codes;
    for (int row = 0; row < Rows(context, answers); ++row) {
        std::optional<std::int64_t> code =
            context.Number(answers, row, AnswerCodeColumn(levelCount));
        // Rows marked as having no code take no part in a recommendation. The set merges equal
        // codes, so a pair is looked up and reported once.
        if (code && *code != PepDecision::kNoAnswer) codes.insert(static_cast<int>(*code));
    }
    return codes;
}

// Every pair of answer codes the user can reach must have a recommendation, or the tool shows
// both answers and then nothing. Looked up as the tool itself does.
void CheckRecommendationPairs(CheckContext& context, const CheckedPage& page,
                              const std::vector<std::vector<int>>& questions, int recommendations) {
    // Uses the tool's own lookup instead of a second version of it here, so the check and the tool
    // agree on what counts as found.
    PepDecision tool(context.Database());
    tool.Load(page.tables.front());
    // Collected once, before the loop, instead of again for each first code. With 3 codes against
    // 4, the loops make 12 lookups.
    const std::set<int> seconds = AnswerCodes(context, questions[1]);
    for (int first : AnswerCodes(context, questions[0]))
        for (int second : seconds)
            if (!tool.Recommendation({first, second}))
                context.Report(recommendations, -1, -1,
                               "no recommendation for the answer codes " + std::to_string(first) +
                                   " and " + std::to_string(second));
}

// Cuts the page's tables into questions at each table of role 1, up to the first of role 99. Roles
// 1, 0, 0, 1, 0, 0, 99 give the questions 0 to 2 and 3 to 5 and the recommendations in table 6.
// The last table of each question is its answer table.
void CheckDecisionTool(CheckContext& context, const CheckedPage& page) {
    const std::vector<int>& tables = page.tables;
    if (context.Table(tables.front()).role != kRoleQuestion)
        context.Report(tables.front(), -1, -1,
                       "a decision tool's first table must have role 1 (it starts question 0)");
    std::vector<std::vector<int>> questions;
    int recommendations = -1;
    for (int table : tables) {
        int role = context.Table(table).role;
        // Tables after the recommendations are not looked at.
        if (role == kRoleRecommendations) {
            recommendations = table;
            break;
        }
        // The second condition starts a question even when the first table has the wrong role, so
        // that back() below has an element; the wrong role has already been reported above.
        if (role == kRoleQuestion || questions.empty()) questions.emplace_back();
        questions.back().push_back(table);
        if (table >= kDecisionLimit || Rows(context, table) >= kDecisionLimit)
            context.Report(table, -1, -1,
                           "decision-tool table numbers and row counts must stay below 1000");
    }
    // Without this table the page cannot be judged further, so the questions are not checked
    // either.
    if (recommendations < 0) {
        context.Report(tables.front(), -1, -1,
                       "a decision tool needs a recommendation table of role 99");
        return;
    }
    // A wrong number is reported, but the checks go on, so faults inside the questions show up in
    // the same run.
    if (static_cast<int>(questions.size()) != kDecisionToolQuestions)
        context.Report(
            tables.front(), -1, -1,
            "a decision tool has exactly two questions (tables of role 1); this one has " +
                std::to_string(questions.size()));
    for (const std::vector<int>& question : questions) {
        if (question.size() < 2) {
            context.Report(question.front(), -1, -1,
                           "a question needs level tables and an answer table");
            continue;
        }
        // The answer table is split off, because the level rules do not fit its columns.
        CheckQuestion(context, std::vector<int>(question.begin(), question.end() - 1),
                      question.back());
    }
    // Taken from the questions found, not from the constant: the recommendation table has one code
    // column per question, then the text.
    int n = static_cast<int>(questions.size());
    if (!context.ExpectColumnCount(recommendations, RecommendationTextColumn(n) + 1,
                                   "a recommendation table"))
        return;
    for (int question = 0; question < n; ++question)
        context.ExpectNumeric(recommendations, RecommendationCodeColumn(question),
                              "an answer code");
    // Only the first code column must ascend, since the search by halving uses that one.
    context.ExpectSorted(recommendations, RecommendationCodeColumn(0),
                         "the first question's code is found by halving search");
    context.ExpectText(recommendations, RecommendationTextColumn(n), "the recommendation");
    // Pairs make sense only for two questions that each have an answer table; this also guards the
    // two indexed accesses in the called method.
    if (n == kDecisionToolQuestions && questions[0].size() >= 2 && questions[1].size() >= 2)
        CheckRecommendationPairs(context, page, questions, recommendations);
}

// An entry's target table field: a number, or the name of the target table (Text), which the
// reader looks up as it follows the entry. Nothing, reported, for a name no table has.
std::optional<std::int64_t> IndexTargetField(CheckContext& context, int entries, int row) {
    if (!context.IsText(entries, kIndexTarget))
        return context.Number(entries, row, kIndexTarget).value_or(0);
    const std::string name = context.Text(entries, row, kIndexTarget);
    const int table = context.Find(name);
    if (table >= 0) return table + 1;
    context.Report(entries, row, kIndexTarget, "the target table \"" + name + "\" does not exist");
    return std::nullopt;
}

void CheckIndexEntries(CheckContext& context, int entries, int places, int labels) {
    int labelRows = Rows(context, labels);
    auto labelText = [&](int table, int row, int column) -> std::optional<std::string> {
        std::int64_t id = context.Number(table, row, column).value_or(0);
        if (id >= 1 && id <= labelRows)
            return context.Text(labels, static_cast<int>(id) - 1, kIndexLabelText);
        context.Report(
            table, row, column,
            "label " + std::to_string(id) + " names no row of " + context.Table(labels).name);
        return std::nullopt;
    };
    auto target = [&](int table, int row, std::optional<std::int64_t> field, int fieldColumn,
                      int recordColumn, int anchorColumn) {
        if (!field) return;
        std::string anchor = context.Text(table, row, anchorColumn);
        auto record = context.Number(table, row, recordColumn).value_or(0);
        std::string problem =
            context.LinkProblem(static_cast<int>(*field), static_cast<int>(record),
                                anchor.empty() ? std::nullopt : std::optional(anchor));
        if (!problem.empty()) context.Report(table, row, fieldColumn, "the target " + problem);
    };
    auto entryOfPlace = [&](int row) { return context.Number(places, row, kIndexPlaceEntry); };

    std::optional<std::string> previous;
    for (int row = 0; row < Rows(context, entries); ++row) {
        auto label = labelText(entries, row, kIndexEntryLabel);
        if (label && previous && CompareTextIgnoringCase(*label, *previous) < 0)
            context.Report(entries, row, kIndexEntryLabel,
                           "not sorted: \"" + *label + "\" comes before \"" + *previous +
                               "\" (the index is searched by halving on its labels)");
        if (label) previous = label;
        const std::optional<std::int64_t> field = IndexTargetField(context, entries, row);
        target(entries, row, field, kIndexTarget, kIndexRecord, kIndexAnchor);
        if (field != places + 1) continue;
        std::int64_t first = context.Number(entries, row, kIndexRecord).value_or(0) - 1;
        if (first < 0 || first >= Rows(context, places) ||
            entryOfPlace(static_cast<int>(first)) != row + 1 ||
            (first > 0 && entryOfPlace(static_cast<int>(first) - 1) == row + 1))
            context.Report(
                entries, row, kIndexRecord,
                "must name the first row of this entry's places in " + context.Table(places).name);
    }

    std::set<std::int64_t> finished;
    for (int row = 0; row < Rows(context, places); ++row) {
        std::int64_t entry = entryOfPlace(row).value_or(0);
        if (entry < 1 || entry > Rows(context, entries))
            context.Report(places, row, kIndexPlaceEntry,
                           "entry " + std::to_string(entry) + " names no row of " +
                               context.Table(entries).name);
        if (row > 0 && entryOfPlace(row - 1) != entry)
            finished.insert(entryOfPlace(row - 1).value_or(0));
        if (finished.contains(entry))
            context.Report(places, row, kIndexPlaceEntry,
                           "the places of one entry must follow each other");
        labelText(places, row, kIndexPlaceLabel);
        target(places, row, context.Number(places, row, kIndexPlaceTableField).value_or(0),
               kIndexPlaceTableField, kIndexPlaceRecord, kIndexPlaceAnchor);
    }
}

void CheckIndex(CheckContext& context, const CheckedPage& page) {
    const std::vector<int>& tables = page.tables;
    if (static_cast<int>(tables.size()) <= kIndexLabelsOffset) {
        context.Report(tables.front(), -1, -1,
                       "the index page needs the entries, places and labels tables");
        return;
    }
    int entries = tables[0];
    int places = tables[kIndexPlacesOffset];
    int labels = tables[kIndexLabelsOffset];
    if (!context.ExpectColumnCount(entries, kIndexEntryColumns, "the index") ||
        !context.ExpectColumnCount(places, kIndexPlaceColumns, "the index places") ||
        !context.ExpectColumnCount(labels, kIndexLabelColumns, "the index labels"))
        return;
    context.ExpectRowKeys(entries, kIndexEntryKey, "the entry's own key");
    bool types = true;
    for (int column : {kIndexEntryLabel, kIndexRecord})
        types &= context.ExpectNumeric(entries, column, "an index number");
    // The target is a table field, or the target table's name.
    if (!context.IsText(entries, kIndexTarget))
        types &= context.ExpectNumeric(entries, kIndexTarget, "an index number or a table name");
    for (int column :
         {kIndexPlaceEntry, kIndexPlaceLabel, kIndexPlaceTableField, kIndexPlaceRecord})
        types &= context.ExpectNumeric(places, column, "a place number");
    types &= context.ExpectText(entries, kIndexAnchor, "the anchor");
    types &= context.ExpectText(places, kIndexPlaceAnchor, "the anchor");
    types &= context.ExpectText(labels, kIndexLabelText, "the label");
    if (types) CheckIndexEntries(context, entries, places, labels);
}

// Each table is a key of its own: one with the wrong column count is skipped, and the next is
// still checked.
void CheckKey(CheckContext& context, const CheckedPage& page) {
    for (int table : page.tables) {
        if (!context.ExpectColumnCount(table, kKeyColumns, "a key of abbreviations")) continue;
        if (context.ExpectText(table, kKeyAbbreviation, "the abbreviation"))
            context.ExpectSorted(table, kKeyAbbreviation,
                                 "the key is searched by halving on its abbreviations");
        context.ExpectText(table, kKeyMeaning, "the meaning");
    }
}

void CheckPlainText(CheckContext& context, const CheckedPage& page) {
    for (int table : page.tables) {
        if (context.Table(table).name == PageDirectory::kCrClCalculator)
            continue;  // the calculator shows a form instead
        // The row test asks only for the one row the page shows; an empty table is the case it
        // catches.
        if (context.ExpectText(table, kPlainTextColumn, "a plain-text page's text") &&
            Rows(context, table) <= kPlainTextRow)
            context.Report(table, -1, -1,
                           "a plain-text page shows row 0, column 0, which the table lacks");
    }
}

void CheckDualList(CheckContext& context, const CheckedPage& page) {
    // Extra tables are reported and then ignored, while the first two are still checked. With
    // fewer than two there is no pair to compare, and the check ends.
    if (static_cast<int>(page.tables.size()) != kDualListTables) {
        context.Report(page.tables.front(), -1, -1,
                       "a dual-list page has two tables, the upper and the lower list");
        if (static_cast<int>(page.tables.size()) < kDualListTables) return;
    }
    for (int i = 0; i < kDualListTables; ++i) {
        int table = page.tables[i];
        // For i = 0 this is table 1, for i = 1 table 0: each list's counterparts are rows of the
        // opposite one.
        int other = page.tables[1 - i];
        if (!context.ExpectColumnCount(table, kDualListColumns, "a dual list") ||
            !context.ExpectNumeric(table, kDualListCounterpart, "the counterpart") ||
            !context.ExpectText(table, kDualListEntry, "the entry"))
            continue;
        // Tested for both lists, because either can be searched by its entries.
        context.ExpectSorted(table, kDualListEntry,
                             "the list is searched by halving on its entries");
        for (int row = 0; row < Rows(context, table); ++row) {
            std::int64_t counterpart = context.Number(table, row, kDualListCounterpart).value_or(0);
            // Counts from 1, so a list of 20 rows accepts 1 to 20; a cell without a number counts
            // as 0 and is reported.
            if (counterpart < 1 || counterpart > Rows(context, other))
                context.Report(table, row, kDualListCounterpart,
                               "counterpart " + std::to_string(counterpart) + " names no row of " +
                                   context.Table(other).name);
        }
    }
}

void CheckFigureTables(CheckContext& context, const CheckedPage& page) {
    // The order is asked for only where the record column is numeric.
    for (int table : page.tables)
        if (context.ExpectColumnCount(table, kFigureColumns, "a figure table") &&
            context.IsNumeric(table, kFigureRecord))
            context.ExpectSorted(table, kFigureRecord,
                                 "figures are found by halving search on their record numbers");
}

}  // namespace

// The page must have at least one table, because several of the checks read the first one without
// asking.
void CheckPageLayout(CheckContext& context, const CheckedPage& page) {
    switch (page.kind) {
        case kTreeHtmlPage:
            CheckLevelPage(context, page, false);
            break;
        case kTablePage:
            CheckLevelPage(context, page, true);
            break;
        case kCrossReferencePage:
            CheckCrossReference(context, page);
            break;
        case kPepPage:
            CheckDecisionTool(context, page);
            break;
        case kIndexPage:
            // Only the table with the index's name has the layout checked here; other pages of
            // this kind pass without a check.
            if (context.Table(page.tables.front()).name == PageDirectory::kIndex)
                CheckIndex(context, page);
            break;
        case kKeyPage:
            CheckKey(context, page);
            break;
        case kPlainTextPage:
            CheckPlainText(context, page);
            break;
        case kDualListPage:
            CheckDualList(context, page);
            break;
        case kFigurePage:
            CheckFigureTables(context, page);
            break;
        // Kinds without a case here have no layout rules in this check, so nothing is reported for
        // them.
        default:
            break;
    }
}

}  // namespace vg
