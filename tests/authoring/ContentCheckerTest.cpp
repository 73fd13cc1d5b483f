#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "authoring/ContentChecker.h"
#include "authoring/FileAccess.h"
#include "authoring/HandbookFiles.h"
#include "authoring/SourceFixture.h"
#include "authoring/TextCheck.h"
#include "authoring/UniqueIds.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "support/Fixtures.h"

namespace vg {
namespace {

using test::MakeTable;
using test::Num;
using test::Txt;

// Takes the table by value and returns the changed copy, so the call can wrap MakeTable inside an
// initializer list. Labels are one string separated by "|": the part before the first "|" is not
// counted as a section label, so "Entry|Notes" labels one section.
TableModel Labelled(TableModel table, const std::string& labels) {
    table.labels = labels;
    return table;
}

// The role marks what a table is for within its page: here 1 opens a new header or question and 99
// holds the cells or the recommendations. Tables without a call to this keep the role MakeTable
// gives them.
TableModel WithRole(TableModel table, int role) {
    table.role = role;
    return table;
}

// One row with one text column, the form in which the tables read by name as whole texts are
// stored.
TableModel PlainText(const std::string& name, const std::string& text) {
    return MakeTable(name, {kText}, {{Txt(text)}});
}

// A small handbook with every page kind, laid out as the views read them. Table numbers:
// 0-8 texts, 9 Menu_01, 10-11 E_01/E_02, 12-17 the grid page, 18-24 the decision tool,
// 25-27 the index, 28 Key_01, 29-30 the dual list, 31 Fig_01, 32-33 the tree page.
HandbookModel CleanHandbook() {
    // Pages are pushed in the order of the table numbers above. Inserting a table anywhere but at
    // the end shifts the later ones, and then every hexadecimal link, numeric target and page
    // index in the cases below has to follow.
    HandbookModel h;
    // Credits is table 0, so links reach it as table field 1. Its only named anchor is "top",
    // which is why a link to "#end" is a problem.
    PageModel texts{"Texts", 2001, {PlainText("Credits", "<A NAME=\"top\"></A>Sample content.")}};
    for (const char* name : {"About", "AboutZELMOR", "LegitimacyNotice", "CrClCalculator",
                             "T10d_01", "T17a_01", "CRTInfo", "CRTInfoT04"})
        texts.tables.push_back(PlainText(name, "Text."));
    // One Credits table and eight from the loop make tables 0 to 8. The page is copied into the
    // handbook here, so later changes to the local variable would have no effect.
    h.pages.push_back(texts);
    // The direct link "L0b0001" is read as two hexadecimal digits of table field and four of
    // record: 0x0b is 11, hence table 10, E_01, at record 1.
    h.pages.push_back({"Menu",
                       1002,
                       {Labelled(MakeTable("Menu_01", {kUInt16, kText, kText, kText},
                                           {{Num(1), Txt("L0b0001"), Txt("Entries"), Txt("x")}}),
                                 "Section|Text")}});
    // E_02 starts with the key of its E_01 row and then its own 1-based row number. Its last
    // column is the one labelled section, so "#0" is the only valid section anchor. The link
    // L0c0002 gives field 12, table 11, and so points from the first row of E_02 to the second.
    h.pages.push_back({"Entries",
                       1002,
                       {Labelled(MakeTable("E_01", {kUInt16, kText},
                                           {{Num(1), Txt("Group A")}, {Num(2), Txt("Group B")}}),
                                 "Group"),
                        Labelled(MakeTable("E_02", {kUInt16, kUInt16, kText, kText, kText},
                                           {{Num(1), Num(1), NoText{}, Txt("Alpha"),
                                             Txt("text <A HREF='L0c0002#0'>b</A>")},
                                            {Num(2), Num(2), NoText{}, Txt("Beta"), Txt("sec")}}),
                                 "Entry|Notes")}});
    // Two header pairs surround the cells: three rows R1 to R3 under two groups, and two columns
    // C1 and C2 under one. The cells table therefore has three rows, each with a key and two
    // texts. L120001 in a cell is field 18, table 17, the first footnote.
    h.pages.push_back(
        {"Spectra: Test",
         1004,
         {MakeTable("T4_01_01", {kUInt16, kText}, {{Num(1), Txt("G1")}, {Num(2), Txt("G2")}}),
          MakeTable("T4_01_02", {kUInt16, kUInt16, kText},
                    {{Num(1), Num(1), Txt("R1")},
                     {Num(1), Num(2), Txt("R2")},
                     {Num(2), Num(3), Txt("R3")}}),
          WithRole(MakeTable("T4_01_03", {kUInt16, kText}, {{Num(1), Txt("C")}}), 1),
          MakeTable("T4_01_04", {kUInt16, kUInt16, kText},
                    {{Num(1), Num(1), Txt("C1")}, {Num(1), Num(2), Txt("C2")}}),
          WithRole(MakeTable("T4_01_05", {kUInt16, kText, kText},
                             {{Num(1), Txt("+"), Txt("0")},
                              {Num(2), Txt("+<A HREF=\"L120001\">1</A>"), Txt("?")},
                              {Num(3), Txt("±"), Txt("+")}}),
                   99),
          MakeTable("T4_Footnotes", {kUInt16, kText}, {{Num(1), Txt("A footnote.")}})}});
    // The tables follow the order question, answers, follow-ups for each of the two questions,
    // with the recommendations last. The order gives tables 18 to 20, 21 to 23 and 24.
    PageModel pep{"PEP", 1005, {}};
    for (int q = 0; q < 2; ++q) {
        pep.tables.push_back(WithRole(
            MakeTable("PEP_Q" + std::to_string(q), {kUInt16, kText}, {{Num(1), Txt("Question?")}}),
            1));
        pep.tables.push_back(
            MakeTable("PEP_A" + std::to_string(q), {kUInt16, kUInt16, kText},
                      {{Num(1), Num(1), Txt("Yes")}, {Num(1), Num(2), Txt("No")}}));
        // Each follow-up row belongs to one answer row through its second column, and its last
        // column is the answer code: 1 for "Yes" and 2 for "No".
        pep.tables.push_back(MakeTable("PEP_F" + std::to_string(q),
                                       {kUInt16, kUInt16, kUInt16, kText, kUInt16},
                                       {{Num(1), Num(1), Num(1), Txt("Yes"), Num(1)},
                                        {Num(1), Num(2), Num(2), Txt("No"), Num(2)}}));
    }
    // Two questions with the codes 1 and 2 give four pairs, and each pair needs a row: (1,1),
    // (1,2), (2,1) and (2,2) in the second and third columns.
    pep.tables.push_back(WithRole(MakeTable("PEP_R", {kUInt16, kUInt16, kUInt16, kText},
                                            {{Num(1), Num(1), Num(1), Txt("r")},
                                             {Num(2), Num(1), Num(2), Txt("r")},
                                             {Num(3), Num(2), Num(1), Txt("r")},
                                             {Num(4), Num(2), Num(2), Txt("r")}}),
                                  99));
    h.pages.push_back(pep);
    // An Index_01 row names its label by number in the third column and its target by table field
    // and record in the next two. "Alpha" goes straight to field 12, E_02. "Beta" has several
    // places, so it goes to field 27, which is Index_02 itself, at the first row whose parent key
    // is 2.
    h.pages.push_back(
        {"Index",
         1006,
         {MakeTable("Index_01", {kUInt16, kUInt16, kUInt16, kUInt16, kUInt16, kText},
                    {{Num(1), Num(1), Num(1), Num(12), Num(1), NoText{}},
                     {Num(2), Num(2), Num(2), Num(27), Num(1), NoText{}}}),
          MakeTable("Index_02", {kUInt16, kUInt16, kUInt16, kUInt16, kUInt16, kUInt16, kText},
                    {{Num(2), Num(1), Num(1), Num(3), Num(12), Num(1), NoText{}},
                     {Num(2), Num(2), Num(2), Num(4), Num(12), Num(2), NoText{}}}),
          MakeTable("Index_labels", {kUInt16, kText},
                    {{Num(1), Txt("Alpha")},
                     {Num(2), Txt("Beta")},
                     {Num(3), Txt("Alpha entry")},
                     {Num(4), Txt("Beta entry")}})}});
    // "a" before "B" is in order only when letter case is ignored, since "B" has the smaller byte
    // value. The clean handbook thus also fixes the way the checker compares.
    h.pages.push_back({"Abbreviations",
                       1007,
                       {MakeTable("Key_01", {kUInt16, kText, kText},
                                  {{Num(1), Txt("a"), Txt("x")}, {Num(2), Txt("B"), Txt("y")}})}});
    // The second column names the counterpart's row in the other list, and the two sides agree:
    // alpha names row 2, which is B, and B names row 1, which is alpha.
    h.pages.push_back({"Lists",
                       501,
                       {MakeTable("L_01", {kUInt16, kUInt16, kText},
                                  {{Num(1), Num(2), Txt("alpha")}, {Num(2), Num(1), Txt("beta")}}),
                        MakeTable("L_02", {kUInt16, kUInt16, kText},
                                  {{Num(1), Num(2), Txt("A")}, {Num(2), Num(1), Txt("B")}})}});
    // The first column is the record of the picture in the image store, not free text numbering.
    // The store gets a single picture below, so 1 is the only value that resolves.
    h.pages.push_back(
        {"Figures", 4000, {MakeTable("Fig_01", {kUInt16, kText}, {{Num(1), Txt("Dot")}})}});
    h.pages.push_back({"Tree",
                       1000,
                       {MakeTable("P_01", {kUInt16, kText}, {{Num(1), Txt("G")}}),
                        Labelled(MakeTable("P_02", {kUInt16, kUInt16, kText, kText},
                                           {{Num(1), Num(1), Txt("Org"), Txt("sec")}}),
                                 "Org|Notes")}});
    h.figures.push_back({"figures/dot.png", test::SamplePicture()});
    AssignUniqueIds(h, {});
    return h;
}

// Finds the first table of that name in page order. The reference points into the handbook's own
// vectors, so use it at once: adding a page or a table can invalidate it. A misspelt name throws
// rather than letting a case pass or fail for the wrong reason.
TableModel& Table(HandbookModel& handbook, const std::string& name) {
    for (PageModel& page : handbook.pages)
        for (TableModel& table : page.tables)
            if (table.name == name) return table;
    throw std::logic_error("no table " + name);
}

// Goes through real files so that the checker sees what a reader would open, including the effects
// of packing. The database is declared after the directory and so is destroyed before it.
std::vector<ContentProblem> Check(const HandbookModel& handbook) {
    test::TempDir dir;
    WriteHandbookFiles(handbook, dir.Path());
    ContentDatabase db;
    db.OpenDatabase(dir.Path());
    return CheckContent(db, dir.Path());
}

// Joins the findings into one text, so that a comparison with "" prints every unexpected problem
// when it fails.
std::string Lines(const std::vector<ContentProblem>& problems) {
    std::string lines;
    for (const ContentProblem& problem : problems) lines += problem.Line() + "\n";
    return lines;
}

TEST(ContentChecker, CleanHandbookHasNoProblems) {
    EXPECT_EQ(Lines(Check(CleanHandbook())), "");
}

// Fake unique-id tables on a page of their own come before the generated ones, so the reader
// (and the checker) find them first.
void AddUidTables(HandbookModel& h, std::vector<std::vector<CellValue>> places,
                  std::vector<std::vector<CellValue>> index) {
    // Places hold a row number, a table field, a record and a unique id; the index holds a row
    // number and the number of a row in the places.
    h.pages.push_back(
        {"Ids",
         2001,
         {MakeTable("EBook_Link2uID", {kUInt16, kUInt16, kUInt16, kUInt32}, std::move(places)),
          MakeTable("EBook_uID2LinkIx", {kUInt16, kUInt16}, std::move(index))}});
}

struct BrokenHandbook {
    const char* what;
    // Changes a fresh clean handbook in place, before it is written to files.
    std::function<void(HandbookModel&)> breakIt;
    const char* table;  // "" for a problem of the whole handbook
    // Zero-based, as is the column. A row of -1 means the table as a whole, and a column of -1
    // with a row means the entire row.
    int row;
    int column;
    // Only a part of the message, so that cases need not repeat its full wording.
    const char* message;
};

TEST(ContentChecker, EachKindOfProblemIsFoundWhereItIs) {
    const BrokenHandbook cases[] = {
        {"link to a missing record",
         [](HandbookModel& h) { Table(h, "E_02").rows[0][4] = Txt("<A HREF='L0c0009'>b</A>"); },
         "E_02", 0, 4, "link L0c0009: record 9 of table E_02 does not exist (2 rows)"},
        {"direct link shorter than a link address",
         [](HandbookModel& h) { Table(h, "Menu_01").rows[0][1] = Txt("L0b01"); }, "Menu_01", 0, 1,
         "the direct link \"L0b01\" is shorter than a link address"},
        {"link to a missing table",
         [](HandbookModel& h) { Table(h, "Menu_01").rows[0][1] = Txt("L630000"); }, "Menu_01", 0, 1,
         "table field 99 names no table"},
        {"section anchor out of range",
         [](HandbookModel& h) { Table(h, "E_02").rows[0][4] = Txt("<A HREF='L0c0002#3'>b</A>"); },
         "E_02", 0, 4, "anchor \"3\" does not name one of the 1 labelled sections"},
        {"anchor missing from a text page",
         [](HandbookModel& h) {
             Table(h, "Menu_01").rows[0][3] = Txt("<A HREF='L010000#end'>x</A>");
         },
         "Menu_01", 0, 3, "anchor \"end\" is not named in the text of Credits"},
        {"key that is not the row number",
         [](HandbookModel& h) { Table(h, "E_02").rows[1][1] = Num(5); }, "E_02", 1, 1,
         "it must equal the 1-based row number 2"},
        {"unsorted key of abbreviations",
         [](HandbookModel& h) {
             std::swap(Table(h, "Key_01").rows[0][1], Table(h, "Key_01").rows[1][1]);
         },
         "Key_01", 1, 1, "not sorted"},
        {"unsorted index",
         [](HandbookModel& h) {
             std::swap(Table(h, "Index_labels").rows[0][1], Table(h, "Index_labels").rows[1][1]);
         },
         "Index_01", 1, 2, "not sorted: \"Alpha\" comes before \"Beta\""},
        {"label list that does not match the sections",
         [](HandbookModel& h) { Table(h, "E_02").labels = "Entry|Notes|More"; }, "E_02", -1, -1,
         "has 2 labels after its first \"|\", but the table has 1 sections"},
        {"unknown page kind", [](HandbookModel& h) { h.pages[7].kind = 502; }, "L_01", -1, -1,
         "has kind 502, which no view shows"},
        {"unsorted unique-id places",
         [](HandbookModel& h) {
             AddUidTables(h, {{Num(1), Num(12), Num(2), Num(7)}, {Num(2), Num(12), Num(1), Num(8)}},
                          {{Num(1), Num(1)}, {Num(2), Num(2)}});
         },
         "EBook_Link2uID", 1, 1, "not sorted: places must ascend by table field and record"},
        {"unique-id index listing a row twice",
         [](HandbookModel& h) {
             AddUidTables(h, {{Num(1), Num(12), Num(1), Num(7)}, {Num(2), Num(12), Num(2), Num(8)}},
                          {{Num(1), Num(2)}, {Num(2), Num(2)}});
         },
         "EBook_uID2LinkIx", 1, 1, "row 2 of EBook_Link2uID is listed twice"},
        {"unique-id tables that disagree",
         [](HandbookModel& h) {
             AddUidTables(h, {{Num(1), Num(12), Num(1), Num(9)}, {Num(2), Num(12), Num(2), Num(8)}},
                          {{Num(1), Num(1)}, {Num(2), Num(2)}});
         },
         "EBook_uID2LinkIx", 1, 1, "the unique ids it points to must ascend (8 follows 9)"},
        {"missing named table",
         [](HandbookModel& h) { Table(h, "CRTInfoT04").name = "CRTInfoT05"; }, "", -1, -1,
         "no table named CRTInfoT04, which the reader opens by name"},
        {"grid page without its cells table",
         [](HandbookModel& h) { Table(h, "T4_01_05").role = 0; }, "T4_01_01", -1, -1,
         "a table of role 99 (the cells)"},
        {"decision tool with one question", [](HandbookModel& h) { Table(h, "PEP_Q1").role = 0; },
         "PEP_Q0", -1, -1, "exactly two questions"},
        {"answer that leads nowhere", [](HandbookModel& h) { Table(h, "PEP_F0").rows.pop_back(); },
         "PEP_A0", 1, -1, "the answer leads nowhere"},
        {"pair of answer codes without a recommendation",
         [](HandbookModel& h) { Table(h, "PEP_R").rows[1][2] = Num(1); }, "PEP_R", -1, -1,
         "no recommendation for the answer codes 1 and 2"},
        {"figure missing from the image store",
         [](HandbookModel& h) { Table(h, "Fig_01").rows[0][0] = Num(2); }, "Fig_01", 0, 0,
         "figure 1: the image store has no record 2"},
        {"text the reader cannot decode",
         [](HandbookModel& h) { Table(h, "Key_01").rows[0][2] = Txt("\xF0\x9F\x98\x80"); },
         "Key_01", 0, 2, "4-byte UTF-8"},
        {"grid link in single quotes",
         [](HandbookModel& h) {
             Table(h, "T4_01_05").rows[1][1] = Txt("+<A HREF='L120001'>1</A>");
         },
         "T4_01_05", 1, 1, "double quotes"},
        {"grid link to a missing footnote",
         [](HandbookModel& h) {
             Table(h, "T4_01_05").rows[1][1] = Txt("+<A HREF=\"L120005\">1</A>");
         },
         "T4_01_05", 1, 1, "names no footnote"},
        {"grid headers skipping a group",
         [](HandbookModel& h) {
             Table(h, "T4_01_01").rows.push_back({Num(3), Txt("G3")});
             Table(h, "T4_01_02").rows[2][0] = Num(3);
         },
         "T4_01_02", 2, 0, "parent key 3 follows 1"},
        {"dual-list counterpart out of range",
         [](HandbookModel& h) { Table(h, "L_01").rows[0][1] = Num(5); }, "L_01", 0, 1,
         "counterpart 5 names no row of L_02"},
        {"index entry not pointing at its first place",
         [](HandbookModel& h) { Table(h, "Index_01").rows[1][4] = Num(2); }, "Index_01", 1, 4,
         "must name the first row of this entry's places"},
        {"entry without entries beneath it",
         [](HandbookModel& h) {
             Table(h, "E_01").rows.push_back({Num(3), Txt("Group C")});
         },
         "E_01", 2, -1, "the entry has nothing beneath it"},
        {"two names differing in letter case",
         [](HandbookModel& h) { Table(h, "Key_01").name = "menu_01"; }, "menu_01", -1, -1,
         "has the same name (letter case ignored)"},
        {"markup in a grid header",
         [](HandbookModel& h) { Table(h, "T4_01_02").rows[0][2] = Txt("R1 <I>spp.</I>"); },
         "T4_01_02", 0, 2, "markup \"<I>\" in a grid text, which the grid draws as it stands"},
        {"character reference in a group label",
         [](HandbookModel& h) { Table(h, "T4_01_01").rows[1][1] = Txt("G&amp;2"); }, "T4_01_01", 1,
         1, "markup \"&amp;\" in a grid text"},
        {"markup left in a cell after its link",
         [](HandbookModel& h) {
             Table(h, "T4_01_05").rows[1][1] = Txt("+<A HREF=\"L120001\">1</A><BR>");
         },
         "T4_01_05", 1, 1, "markup \"<BR>\" in a grid text"},
        {"link to a figure page as a whole",
         [](HandbookModel& h) { Table(h, "E_02").rows[0][4] = Txt("<A HREF='L200000'>fig</A>"); },
         "E_02", 0, 4, "link L200000: names no figure: no row of Fig_01 holds record 0"},
        {"link to a figure row that does not exist",
         [](HandbookModel& h) { Table(h, "E_02").rows[0][4] = Txt("<A HREF='L200007'>fig</A>"); },
         "E_02", 0, 4, "link L200007: names no figure: no row of Fig_01 holds record 7"},
        {"link to a figure the image store lacks",
         [](HandbookModel& h) {
             Table(h, "Fig_01").rows.push_back({Num(2), Txt("Lost")});
             Table(h, "Menu_01").rows[0][1] = Txt("L200002");
         },
         "Menu_01", 0, 1,
         "link L200002: names figure 1, which shows no picture: the image store has no record 2"},
        {"content page naming a file",
         [](HandbookModel& h) { Table(h, "E_02").rows[0][4] = Txt("x<IMG SRC='/etc/shadow'>"); },
         "E_02", 0, -1,
         "the page names files or URLs, which the reader never loads: img src=\"/etc/shadow\""},
        {"text shown on its own naming a file",
         [](HandbookModel& h) {
             Table(h, "Key_01").rows[0][2] = Txt("<TABLE BACKGROUND=/dev/zero>");
         },
         "Key_01", 0, 2, "never loads: table background=\"/dev/zero\""},
        {"entry that leads to itself",
         [](HandbookModel& h) { Table(h, "Menu_01").rows[0][1] = Txt("L0a0001"); }, "Menu_01", 0,
         -1, "the entry leads to itself (L0a0001)"},
        {"two entries that lead to each other",
         [](HandbookModel& h) {
             Table(h, "Menu_01").rows[0][1] = Txt("L0a0002");
             Table(h, "Menu_01").rows.push_back({Num(2), Txt("L0a0001"), Txt("Back"), Txt("y")});
         },
         "Menu_01", 1, -1, "the entry leads round a circle: L0a0002 -> L0a0001 -> L0a0002"},
        {"index entry that targets its own index",
         [](HandbookModel& h) { Table(h, "Index_01").rows[0][3] = Num(26); }, "Index_01", 0, 3,
         "the index entry leads back into the index, not to a page"},
        {"index entry leading to a figure page as a whole",
         [](HandbookModel& h) {
             Table(h, "Index_01").rows[0][3] = Num(32);
             Table(h, "Index_01").rows[0][4] = Num(0);
         },
         "Index_01", 0, 3, "the target names no figure: no row of Fig_01 holds record 0"},
    };
    for (const BrokenHandbook& broken : cases) {
        HandbookModel handbook = CleanHandbook();
        broken.breakIt(handbook);
        std::vector<ContentProblem> problems = Check(handbook);
        bool found =
            std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& problem) {
                return problem.tableName == broken.table && problem.row == broken.row &&
                       problem.column == broken.column &&
                       problem.message.find(broken.message) != std::string::npos;
            });
        EXPECT_TRUE(found) << broken.what << ": expected " << broken.table << " " << broken.row
                           << " " << broken.column << ": " << broken.message << "\nfound:\n"
                           << Lines(problems);
    }
}

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The reader lays out tables 8 deep and shows 20000 line breaks: one more of either is reported.
TEST(ContentChecker, PagesPastTheLayoutLimitsAreReported) {
    struct Case {
        std::string credits;
        const char* report;  // "" for none
    };
    const Case cases[] = {
        {Repeat("<TABLE><TR><TD>", 8), ""},
        {Repeat("<TABLE><TR><TD>", 9),
         "Credits (table 0) row 0: tables nest 9 deep; the reader lays out 8 and shows the text "
         "of deeper tables without their markup"},
        {Repeat("<P>", 20000), ""},
        {Repeat("<P>", 19999) + "<BR>x<BR>",
         "Credits (table 0) row 0: the page has 20001 line breaks (<BR> and tags that begin a "
         "block); the reader shows those after the first 20000 as spaces"},
    };
    for (const Case& c : cases) {
        HandbookModel handbook = CleanHandbook();
        Table(handbook, "Credits").rows[0][0] = Txt(c.credits);
        const std::string lines = Lines(Check(handbook));
        EXPECT_EQ(lines, *c.report ? std::string(c.report) + "\n" : "") << c.credits.size();
    }
}

TEST(ContentChecker, TextLongerThanItsLengthFieldIsReported) {
    for (const std::uint64_t length : {65535u, 65536u}) {
        test::TempDir dir;
        WriteHandbookFiles(CleanHandbook(), dir.Path());
        const std::filesystem::path strings = dir.Path() / "Strings.pdb";
        const std::string bytes = ReadWholeFile(strings).value();
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
        const std::size_t count = byte(76) << 8 | byte(77);
        const std::size_t entry = 78 + 8 * (count - 1);
        const std::size_t last = std::size_t{byte(entry)} << 24 | byte(entry + 1) << 16 |
                                 byte(entry + 2) << 8 | byte(entry + 3);
        std::ofstream(strings, std::ios::binary | std::ios::app)
            << std::string(last + length - bytes.size(), 'x');
        ContentDatabase db;
        db.OpenDatabase(dir.Path());
        const std::string lines = Lines(CheckContent(db, dir.Path()));
        const std::string report =
            "Strings.pdb: texts longer than 65535 bytes, which the reader reads cut to their "
            "length modulo 65536: 1 record, the first record " +
            std::to_string(count - 1) + " runs 65536 bytes to the end of the file\n";
        EXPECT_EQ(lines.find("Strings.pdb"), length == 65535 ? std::string::npos : 0) << lines;
        if (length == 65536) {
            EXPECT_NE(lines.find(report), std::string::npos) << lines;
        }
    }
}

// The check reads what the reader reads: index targets given as table names, and a tree page's
// label list whose last item names every section after it.
TEST(ContentChecker, AgreesWithTheReaderOnIndexTableNamesAndShortTreeLabelLists) {
    const auto namedTargets = [](HandbookModel& h, const char* first) {
        TableModel& index = Table(h, "Index_01");
        index.columns[3].type = kText;
        index.rows[0][3] = Txt(first);
        index.rows[1][3] = Txt("Index_02");
    };
    const auto twoSections = [](HandbookModel& h, const char* labels) {
        TableModel& tree = Table(h, "P_02");
        tree.columns.push_back(ColumnModel{"", kText});
        tree.rows[0].push_back(Txt("more"));
        tree.labels = labels;
    };
    struct Case {
        const char* what;
        std::function<void(HandbookModel&)> change;
        const char* problem;  // "" for a clean handbook
    };
    const Case cases[] = {
        {"index targets named", [&](HandbookModel& h) { namedTargets(h, "E_02"); }, ""},
        {"index target naming no table", [&](HandbookModel& h) { namedTargets(h, "Nowhere"); },
         "Index_01 (table 25) row 0 column 3: the target table \"Nowhere\" does not exist\n"},
        {"short tree label list with an anchor into its last section",
         [&](HandbookModel& h) {
             twoSections(h, "Org|Notes");
             Table(h, "Index_01").rows[0][3] = Num(34);
             Table(h, "Index_01").rows[0][5] = Txt("1");
         },
         ""},
        {"tree label list longer than the sections",
         [&](HandbookModel& h) { twoSections(h, "Org|A|B|C"); },
         "P_02 (table 33): the label list \"Org|A|B|C\" has 3 labels after its first \"|\", but "
         "the table has only 2 sections (columns 3 on)\n"},
    };
    for (const Case& c : cases) {
        HandbookModel handbook = CleanHandbook();
        c.change(handbook);
        EXPECT_EQ(Lines(Check(handbook)), c.problem) << c.what;
    }
}

// GridMarkup returns the first piece of markup left in the text, or "" if there is none. A "<"
// before a digit, an "&" before a space and a tag that is never closed all count as ordinary text.
TEST(ContentChecker, GridMarkupIsWhatRemainsOnceLinksAreTakenOut) {
    const struct {
        const char* text;
        const char* markup;
    } cases[] = {
        {"+", ""},
        {"<5 mg", ""},
        {"A & B; C", ""},
        {"a <I", ""},
        {"\u00b1<A HREF=\"L1a0001\">1</A>, <A HREF=\"L1a0003\">3</A>", ""},
        {"<I>E. coli</I>", "<I>"},
        {"E. coli</I>", "</I>"},
        {"<!-- note -->", "<!-- note -->"},
        {"5 &lt; 6", "&lt;"},
        {"&#177;", "&#177;"},
        {"&#xB1;", "&#xB1;"},
        {"+<A HREF=\"L1a0001\">1</A><BR>", "<BR>"},
        // The link ends at the first tag after its anchor text; what follows is drawn.
        {"<A HREF=\"L1a0001\">1<I>x</I></A>", "</I>"},
    };
    for (const auto& c : cases) EXPECT_EQ(GridMarkup(c.text), c.markup) << c.text;

    // As long as a cell can be: a tag or a reference that runs to the end, read in one pass.
    const std::string run(65000, 'x');
    // Without a closing ">" there is no tag, however long the text is. With it, the next check
    // expects the whole run back, not a shortened piece.
    EXPECT_EQ(GridMarkup("<I " + run), "");
    EXPECT_EQ(GridMarkup("<I " + run + ">"), "<I " + run + ">");
    EXPECT_EQ(GridMarkup("&" + run + ";"), "&" + run + ";");
}

// A picture header of the given size (a BMP's, whose size is all the checker reads).
std::string BmpOfSize(int width, int height) {
    std::string bmp = "BM";
    bmp.append(12, '\0');
    for (std::int32_t value : {40, width, height})
        for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    bmp.append(28, '\0');
    return bmp;
}

// The reader shows such a picture, so it is no problem of the handbook; its memory is worth a
// word to the publisher.
TEST(ContentChecker, APictureLargeOnceDecodedIsAWarning) {
    HandbookModel handbook = CleanHandbook();
    handbook.figures[0].bytes = BmpOfSize(4000, 4000);  // 61 MB decoded
    EXPECT_EQ(Lines(Check(handbook)), "");
    handbook.figures[0].bytes = BmpOfSize(4200, 4100);
    const std::vector<ContentProblem> problems = Check(handbook);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].warning);
    EXPECT_EQ(problems[0].tableName, "Fig_01");
    EXPECT_EQ(problems[0].Line().substr(0, 9), "warning: ");
    EXPECT_NE(problems[0].message.find("4200 x 4100 pixels, 65 MB decoded"), std::string::npos)
        << problems[0].message;
}

// Row and column are printed as stored, zero-based, and each is left out when it is -1. A table
// number of -1 leaves the message alone.
TEST(ContentChecker, ProblemLinesNameTableRowAndColumn) {
    EXPECT_EQ((ContentProblem{11, "E_02", 0, 4, "bad"}).Line(),
              "E_02 (table 11) row 0 column 4: bad");
    EXPECT_EQ((ContentProblem{3, "Key_01", -1, 2, "bad"}).Line(), "Key_01 (table 3) column 2: bad");
    EXPECT_EQ((ContentProblem{-1, "", -1, -1, "bad"}).Line(), "bad");
}

}  // namespace
}  // namespace vg
