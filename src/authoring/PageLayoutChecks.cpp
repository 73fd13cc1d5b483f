#include "authoring/PageLayoutChecks.h"

#include <set>

#include "text/LinkAddress.h"
#include "database/PageKind.h"

namespace vg {

namespace {

constexpr int kRoleSecondHierarchy = 1;
constexpr int kRoleCells = 99;
constexpr int kQuestionCount = 2;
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
    if (!context.ExpectColumnCount(table, labelColumn + 1, layout)) return;
    for (int column = 0; column <= k; ++column) {
        if (!context.ExpectNumeric(table, column,
                                   column == k ? "the entry's own key" : "an ancestor's key"))
            return;
        context.ExpectSorted(table, column,
                             "the reader finds entries by halving search on their keys");
    }
    context.ExpectRowKeys(table, k, "the entry's own key");
    context.ExpectText(table, labelColumn, "the entry's label");
    if (k == 0) return;
    int parents = Rows(context, levels[k - 1]);
    for (int row = 0; row < Rows(context, table); ++row) {
        std::int64_t parent = context.Number(table, row, k - 1).value_or(0);
        if (parent < 1 || parent > parents) {
            context.Report(table, row, k - 1,
                           "parent key " + std::to_string(parent) + " names no row of " +
                               context.Table(levels[k - 1]).name);
            return;
        }
        for (int column = 0; column < k - 1; ++column) {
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
    std::set<std::int64_t> parents;
    for (int row = 0; row < Rows(context, levels[k + 1]); ++row)
        parents.insert(context.Number(levels[k + 1], row, k).value_or(0));
    for (int row = 0; row < Rows(context, levels[k]); ++row)
        if (!context.Text(levels[k], row, labelColumn).empty() && !parents.contains(row + 1))
            context.Report(levels[k], row, -1,
                           "the entry has nothing beneath it: choosing it shows an empty page");
}

// Kind 1002 (table of entries: the last level has a link column before the label) and kind
// 1000 (tree with an HTML pane: the last level's label is followed by the sections).
void CheckLevelPage(CheckContext& context, const CheckedPage& page, bool linkColumn) {
    const std::vector<int>& levels = page.tables;
    int count = static_cast<int>(levels.size());
    std::string layout = linkColumn ? "a table page (kind 1002)" : "a tree page (kind 1000)";
    for (int k = 0; k < count; ++k) {
        bool last = k == count - 1;
        int labelColumn = last && linkColumn ? count + 1 : k + 1;
        CheckLevel(context, levels, k, labelColumn, layout);
        if (!last) {
            CheckChildren(context, levels, k, labelColumn);
            continue;
        }
        if (linkColumn && context.Reader(levels[k]).ColumnCount() > count)
            context.ExpectText(levels[k], count, "the link column");
        int firstSection = labelColumn + 1;
        for (int column = firstSection; column < context.Reader(levels[k]).ColumnCount(); ++column)
            context.ExpectText(levels[k], column, "a section");
        context.ExpectLabelsFrom(levels[k], firstSection, "sections");
    }
}

// A header hierarchy of a cross-reference page; its last level holds the grid's headers.
void CheckHierarchy(CheckContext& context, const std::vector<int>& levels) {
    int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) {
        CheckLevel(context, levels, i, i + 1, "a cross-reference header table");
        if (i + 1 < count) CheckChildren(context, levels, i, i + 1);
    }
    if (count < 2) return;
    int leaf = levels.back();
    int groups = Rows(context, levels[count - 2]);
    std::int64_t previous = 0;
    for (int row = 0; row < Rows(context, leaf); ++row) {
        std::int64_t parent = context.Number(leaf, row, count - 2).value_or(0);
        if (parent != previous && parent != previous + 1) {
            context.Report(
                leaf, row, count - 2,
                "parent key " + std::to_string(parent) + " follows " + std::to_string(previous) +
                    "; the grid takes a group's headers up to the first row of the next key");
            return;
        }
        previous = parent;
    }
    if (previous != groups)
        context.Report(leaf, -1, count - 2,
                       "the last parent key is " + std::to_string(previous) + " for " +
                           std::to_string(groups) + " groups: every group needs headers");
}

// Links inside grid labels and cells: "<A HREF" with the target in double quotes, a link
// address of exactly seven characters naming a footnote row.
void CheckGridLinks(CheckContext& context, int table, int row, int column) {
    std::string text = context.Text(table, row, column);
    for (std::size_t at = text.find("<A HREF"); at != std::string::npos;
         at = text.find("<A HREF", at + 1)) {
        std::size_t open = text.find('"', at);
        std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
        std::size_t tagEnd = text.find('>', at);
        if (close == std::string::npos || close > tagEnd) {
            context.Report(table, row, column,
                           "a grid link needs its target in double quotes: <A HREF=\"L......\">");
            continue;
        }
        std::string target = text.substr(open + 1, close - open - 1);
        auto link = ParseLinkAddress(target);
        if (target.size() != 7 || !link) {
            context.Report(table, row, column,
                           "grid link \"" + target + "\" must be a link address of 7 characters");
            continue;
        }
        int notes = link->tableField - 1;
        if (notes < 0 || notes >= context.TableCount() || !context.IsNumeric(notes, 0) ||
            !context.IsText(notes, 1) || context.FirstRowWith(notes, 0, link->record) < 0)
            context.Report(table, row, column,
                           "grid link " + target +
                               " names no footnote (a table with the record in column 0 and its "
                               "text in column 1)");
    }
}

void CheckCrossReference(CheckContext& context, const CheckedPage& page) {
    const std::vector<int>& tables = page.tables;
    std::size_t second = 0, cells = 0;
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
    for (const std::vector<int>* hierarchy : {&rows, &columns})
        for (std::size_t i = 0; i < hierarchy->size(); ++i)
            for (int row = 0; row < Rows(context, (*hierarchy)[i]); ++row)
                CheckGridLinks(context, (*hierarchy)[i], row, static_cast<int>(i) + 1);

    int cellTable = tables[cells];
    int leafRows = Rows(context, rows.back());
    int leafColumns = Rows(context, columns.back());
    if (Rows(context, cellTable) != leafRows)
        context.Report(cellTable, -1, -1,
                       "has " + std::to_string(Rows(context, cellTable)) + " rows for the " +
                           std::to_string(leafRows) + " row headers of " +
                           context.Table(rows.back()).name);
    if (context.Reader(cellTable).ColumnCount() != leafColumns + 1)
        context.Report(cellTable, -1, -1,
                       "has " + std::to_string(context.Reader(cellTable).ColumnCount()) +
                           " columns; the " + std::to_string(leafColumns) + " column headers of " +
                           context.Table(columns.back()).name + " need " +
                           std::to_string(leafColumns + 1));
    for (int column = 1; column < context.Reader(cellTable).ColumnCount(); ++column) {
        if (!context.ExpectText(cellTable, column, "a cell")) continue;
        for (int row = 0; row < Rows(context, cellTable); ++row)
            CheckGridLinks(context, cellTable, row, column);
    }
    for (std::size_t i = cells + 1; i < tables.size(); ++i) {
        if (context.ExpectNumeric(tables[i], 0, "a footnote's record number"))
            context.ExpectSorted(tables[i], 0, "footnotes are found by halving search");
        context.ExpectText(tables[i], 1, "a footnote's text");
    }
}

// Where a decision-tool answer leads: a follow-up question or a row of the answer table.
bool AnswerLeadsSomewhere(CheckContext& context, const std::vector<int>& levels, int answers, int k,
                          int x) {
    int m = static_cast<int>(levels.size());
    for (int j = k + 1; j < m; j += 2) {
        int g = context.FirstRowWith(levels[j - 1], k, x + 1);
        if (g >= 0 && !context.Text(levels[j], g, j + 1).empty()) return true;
    }
    return context.FirstRowWith(answers, k, x + 1) >= 0;
}

void CheckQuestion(CheckContext& context, const std::vector<int>& levels, int answers) {
    int m = static_cast<int>(levels.size());
    if (m < 2 || m % 2) {
        context.Report(levels.front(), -1, -1,
                       "a question needs question and answer levels in pairs before its answer "
                       "table; it has " +
                           std::to_string(m) + " level tables");
        return;
    }
    for (int k = 0; k < m; ++k) {
        CheckLevel(context, levels, k, k + 1, "a decision-tool level");
        if (k % 2 == 0 && k > 0 && Rows(context, levels[k]) != Rows(context, levels[k - 1]))
            context.Report(levels[k], -1, -1,
                           "a follow-up question level must have one row per answer of " +
                               context.Table(levels[k - 1]).name + " (" +
                               std::to_string(Rows(context, levels[k - 1])) + ")");
    }
    if (!context.ExpectColumnCount(answers, m + 3, "a decision-tool answer table")) return;
    for (int column = 0; column <= m; ++column) {
        if (!context.ExpectNumeric(answers, column, "a key")) return;
        if (column < m)
            context.ExpectSorted(answers, column, "answers are found by their ancestors' keys");
    }
    context.ExpectRowKeys(answers, m, "the answer's own key");
    context.ExpectText(answers, m + 1, "the answer's label");
    context.ExpectNumeric(answers, m + 2, "the answer code");
    for (int k = 1; k < m; k += 2)
        for (int x = 0; x < Rows(context, levels[k]); ++x)
            if (!AnswerLeadsSomewhere(context, levels, answers, k, x))
                context.Report(
                    levels[k], x, -1,
                    "the answer leads nowhere: no follow-up question and no final answer");
}

void CheckDecisionTool(CheckContext& context, const CheckedPage& page) {
    const std::vector<int>& tables = page.tables;
    if (context.Table(tables.front()).role != kRoleSecondHierarchy)
        context.Report(tables.front(), -1, -1,
                       "a decision tool's first table must have role 1 (it starts question 0)");
    std::vector<std::vector<int>> questions;
    int recommendations = -1;
    for (int table : tables) {
        int role = context.Table(table).role;
        if (role == kRoleCells) {
            recommendations = table;
            break;
        }
        if (role == kRoleSecondHierarchy || questions.empty()) questions.emplace_back();
        questions.back().push_back(table);
        if (table >= kDecisionLimit || Rows(context, table) >= kDecisionLimit)
            context.Report(table, -1, -1,
                           "decision-tool table numbers and row counts must stay below 1000");
    }
    if (recommendations < 0) {
        context.Report(tables.front(), -1, -1,
                       "a decision tool needs a recommendation table of role 99");
        return;
    }
    if (static_cast<int>(questions.size()) != kQuestionCount)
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
        CheckQuestion(context, std::vector<int>(question.begin(), question.end() - 1),
                      question.back());
    }
    int n = static_cast<int>(questions.size());
    if (!context.ExpectColumnCount(recommendations, n + 2, "a recommendation table")) return;
    for (int column = 1; column <= n; ++column)
        context.ExpectNumeric(recommendations, column, "an answer code");
    context.ExpectSorted(recommendations, 1,
                         "the first question's code is found by halving search");
    context.ExpectText(recommendations, n + 1, "the recommendation");
}

void CheckIndexEntries(CheckContext& context, int entries, int places, int labels) {
    int labelRows = Rows(context, labels);
    auto labelText = [&](int table, int row, int column) -> std::optional<std::string> {
        std::int64_t id = context.Number(table, row, column).value_or(0);
        if (id >= 1 && id <= labelRows) return context.Text(labels, static_cast<int>(id) - 1, 1);
        context.Report(
            table, row, column,
            "label " + std::to_string(id) + " names no row of " + context.Table(labels).name);
        return std::nullopt;
    };
    auto target = [&](int table, int row, int column) {
        std::string anchor = context.Text(table, row, column + 2);
        auto field = context.Number(table, row, column).value_or(0);
        auto record = context.Number(table, row, column + 1).value_or(0);
        std::string problem =
            context.PlaceProblem(static_cast<int>(field), static_cast<int>(record),
                                 anchor.empty() ? std::nullopt : std::optional(anchor));
        if (!problem.empty()) context.Report(table, row, column, "the target " + problem);
    };

    std::optional<std::string> previous;
    for (int row = 0; row < Rows(context, entries); ++row) {
        auto label = labelText(entries, row, 2);
        if (label && previous && CompareTextIgnoringCase(*label, *previous) < 0)
            context.Report(entries, row, 2,
                           "not sorted: \"" + *label + "\" comes before \"" + *previous +
                               "\" (the index is searched by halving on its labels)");
        if (label) previous = label;
        target(entries, row, 3);
        if (context.Number(entries, row, 3) != places + 1) continue;
        std::int64_t first = context.Number(entries, row, 4).value_or(0) - 1;
        if (first < 0 || first >= Rows(context, places) ||
            context.Number(places, static_cast<int>(first), 0) != row + 1 ||
            (first > 0 && context.Number(places, static_cast<int>(first) - 1, 0) == row + 1))
            context.Report(
                entries, row, 4,
                "must name the first row of this entry's places in " + context.Table(places).name);
    }

    std::set<std::int64_t> finished;
    for (int row = 0; row < Rows(context, places); ++row) {
        std::int64_t entry = context.Number(places, row, 0).value_or(0);
        if (entry < 1 || entry > Rows(context, entries))
            context.Report(places, row, 0,
                           "entry " + std::to_string(entry) + " names no row of " +
                               context.Table(entries).name);
        if (row > 0 && context.Number(places, row - 1, 0) != entry)
            finished.insert(context.Number(places, row - 1, 0).value_or(0));
        if (finished.contains(entry))
            context.Report(places, row, 0, "the places of one entry must follow each other");
        labelText(places, row, 3);
        target(places, row, 4);
    }
}

void CheckIndex(CheckContext& context, const CheckedPage& page) {
    const std::vector<int>& tables = page.tables;
    if (tables.size() < 3) {
        context.Report(tables.front(), -1, -1,
                       "the index page needs the entries, places and labels tables");
        return;
    }
    int entries = tables[0], places = tables[1], labels = tables[2];
    if (!context.ExpectColumnCount(entries, 6, "the index") ||
        !context.ExpectColumnCount(places, 7, "the index places") ||
        !context.ExpectColumnCount(labels, 2, "the index labels"))
        return;
    context.ExpectRowKeys(entries, 0, "the entry's own key");
    bool types = true;
    for (int column : {2, 3, 4}) types &= context.ExpectNumeric(entries, column, "an index number");
    for (int column : {0, 3, 4, 5})
        types &= context.ExpectNumeric(places, column, "a place number");
    types &= context.ExpectText(entries, 5, "the anchor");
    types &= context.ExpectText(places, 6, "the anchor");
    types &= context.ExpectText(labels, 1, "the label");
    if (types) CheckIndexEntries(context, entries, places, labels);
}

void CheckKey(CheckContext& context, const CheckedPage& page) {
    for (int table : page.tables) {
        if (!context.ExpectColumnCount(table, 3, "a key of abbreviations")) continue;
        if (context.ExpectText(table, 1, "the abbreviation"))
            context.ExpectSorted(table, 1, "the key is searched by halving on its abbreviations");
        context.ExpectText(table, 2, "the meaning");
    }
}

void CheckPlainText(CheckContext& context, const CheckedPage& page) {
    for (int table : page.tables) {
        if (context.Table(table).name == "CrClCalculator")
            continue;  // the calculator shows a form instead
        if (context.ExpectText(table, 0, "a plain-text page's text") && Rows(context, table) == 0)
            context.Report(table, -1, -1,
                           "a plain-text page shows row 0, column 0, which the table lacks");
    }
}

void CheckDualList(CheckContext& context, const CheckedPage& page) {
    if (page.tables.size() != 2) {
        context.Report(page.tables.front(), -1, -1,
                       "a dual-list page has two tables, the upper and the lower list");
        if (page.tables.size() < 2) return;
    }
    for (int i = 0; i < 2; ++i) {
        int table = page.tables[i];
        int other = page.tables[1 - i];
        if (!context.ExpectColumnCount(table, 3, "a dual list") ||
            !context.ExpectNumeric(table, 1, "the counterpart") ||
            !context.ExpectText(table, 2, "the entry"))
            continue;
        context.ExpectSorted(table, 2, "the list is searched by halving on its entries");
        for (int row = 0; row < Rows(context, table); ++row) {
            std::int64_t counterpart = context.Number(table, row, 1).value_or(0);
            if (counterpart < 1 || counterpart > Rows(context, other))
                context.Report(table, row, 1,
                               "counterpart " + std::to_string(counterpart) + " names no row of " +
                                   context.Table(other).name);
        }
    }
}

void CheckFigureTables(CheckContext& context, const CheckedPage& page) {
    for (int table : page.tables)
        if (context.ExpectColumnCount(table, 2, "a figure table") && context.IsNumeric(table, 0))
            context.ExpectSorted(table, 0,
                                 "figures are found by halving search on their record numbers");
}

}  // namespace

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
            if (context.Table(page.tables.front()).name == "Index_01") CheckIndex(context, page);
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
        default:
            break;
    }
}

}  // namespace vg
