/*
 * Builds in memory a handbook of cross-reference pages, with row tables, column tables and a table
 * of cells, along with pages that lack some of these. AgentsPage supplies the full grid, KeyPage
 * the key texts, and CrossReferenceHandbook joins them with small special cases. Table numbers
 * follow from the order in which pages and tables are added, so inserting one shifts those after
 * it.
 */
#include "support/CrossReferenceHandbook.h"

#include <string>

#include "database/ColumnType.h"
#include "support/Fixtures.h"

namespace vg::test {

namespace {

// Works on its own copy, so a table fresh from MakeTable can be given its role within an
// expression.
TableModel WithRole(TableModel table, int role) {
    table.role = role;
    return table;
}

PageModel AgentsPage() {
    PageModel page{"Spectra: Test agents", 1004, {}};
    const TableModel classes = MakeTable("T4_01_01", {kUInt16, kText},
                                         {{Num(1), Txt("Beta-lactams")}, {Num(2), Txt("Others")}});
    // Class, group, label. Group numbers run on across the classes: the second class starts at
    // group 3, not 1.
    const TableModel groups = MakeTable("T4_01_02", {kUInt16, kUInt16, kText},
                                        {{Num(1), Num(1), Txt("Penicillins")},
                                         {Num(1), Num(2), Txt("")},
                                         {Num(2), Num(3), Txt("")},
                                         {Num(2), Num(4), Txt("Misc")}});
    // Class, group, drug, label: "Metro" is drug 5, in group 4 of class 2. Its label carries a
    // link in the markup.
    const TableModel drugs =
        MakeTable("T4_01_03", {kUInt16, kUInt16, kUInt16, kText},
                  {{Num(1), Num(1), Num(1), Txt("Pen G")},
                   {Num(1), Num(1), Num(2), Txt("Amp")},
                   {Num(1), Num(2), Num(3), Txt("Cefaz")},
                   {Num(2), Num(3), Num(4), Txt("Linezolid")},
                   {Num(2), Num(4), Num(5), Txt("Metro<A HREF=\"L070002\">2</A>")}});
    // Role 1 marks the table where the column side begins; the tables before it describe the rows.
    const TableModel organismGroups = WithRole(MakeTable("T4_01_04", {kUInt16, kText},
                                                         {{Num(1), Txt("Gram-positive")},
                                                          {Num(2), Txt("Gram-negative")},
                                                          {Num(3), Txt("Anaerobes")}}),
                                               1);
    const TableModel organisms = MakeTable("T4_01_05", {kUInt16, kUInt16, kText},
                                           {{Num(1), Num(1), Txt("Staph")},
                                            {Num(1), Num(2), Txt("Strep")},
                                            {Num(1), Num(3), Txt("Entero")},
                                            {Num(2), Num(4), Txt("E. coli")},
                                            {Num(2), Num(5), Txt("Kleb")},
                                            {Num(2), Num(6), Txt("Pseud")},
                                            {Num(3), Num(7), Txt("Bact")},
                                            {Num(3), Num(8), Txt("Clost")}});
    // Role 99 marks the cells: a drug number and eight text columns, one per organism. The rows
    // are added below.
    TableModel cells = WithRole(
        MakeTable("T4_01_06", {kUInt16, kText, kText, kText, kText, kText, kText, kText, kText}),
        99);
    // The number in column 0 counts from 1, but the texts count from 0: drug 1 has "d0o0" to
    // "d0o7".
    for (int drug = 0; drug < 5; ++drug) {
        std::vector<CellValue> row{Num(drug + 1)};
        for (int organism = 0; organism < 8; ++organism)
            row.push_back(Txt("d" + std::to_string(drug) + "o" + std::to_string(organism)));
        cells.rows.push_back(row);
    }
    // Column 0 is the drug number, so index 4 is the fourth organism. This replaces "d1o3", the
    // cell of "Amp" and "E. coli".
    cells.rows[1][4] = Txt("<A HREF=\"L070001\">1</A>, <A HREF=\"L070002\">2</A>");
    // The third note is over 3000 characters long, and its distinct ending shows whether the text
    // was cut short.
    const TableModel footnotes =
        MakeTable("T4_Footnotes", {kUInt16, kText},
                  {{Num(1), Txt("Note one")},
                   {Num(2), Txt("Note two")},
                   {Num(3), Txt(std::string(3000, 'n') + " end of a long note")}});
    page.tables = {classes, groups, drugs, organismGroups, organisms, cells, footnotes};
    return page;
}

// The page and its single table share the name.
PageModel KeyPage(const std::string& name, const std::string& text) {
    return {name, 2001, {MakeTable(name, {kText}, {{Txt(text)}})}};
}

}  // namespace

HandbookModel CrossReferenceHandbook() {
    HandbookModel handbook;
    // Must stay first: its seven tables take numbers 0 to 6, which puts the general key at 7.
    handbook.pages.push_back(AgentsPage());
    handbook.pages.push_back(KeyPage("CRTInfo", "<B>General key</B>"));
    handbook.pages.push_back(
        {"Flat: One level",
         1004,
         {MakeTable("F_01", {kUInt16, kText}, {{Num(1), Txt("Alpha")}, {Num(2), Txt("")}}),
          WithRole(MakeTable("F_02", {kUInt16, kText}, {{Num(1), Txt("One")}}), 1),
          WithRole(MakeTable("F_03", {kUInt16, kText}, {{Num(1), Txt("a1")}, {Num(2), Txt("b1")}}),
                   99)}});
    // Has a row side and a column side but no role-99 table to fill the grid.
    handbook.pages.push_back(
        {"Broken: No cells",
         1004,
         {MakeTable("B_01", {kUInt16, kText}, {{Num(1), Txt("x")}}),
          WithRole(MakeTable("B_02", {kUInt16, kText}, {{Num(1), Txt("y")}}), 1)}});
    // Table 13, after the two small pages. The page below it then takes tables 14 to 16.
    handbook.pages.push_back(KeyPage("CRTInfoT04", "<B>Antibacterial key</B>"));
    // Its role-1 table comes after the cells table, so it has no second hierarchy.
    handbook.pages.push_back(
        {"Late: Second hierarchy after the cells",
         1004,
         {MakeTable("C_01", {kUInt16, kText}, {{Num(1), Txt("x")}}),
          WithRole(MakeTable("C_02", {kUInt16, kText}, {{Num(1), Txt("x1")}}), 99),
          WithRole(MakeTable("C_03", {kUInt16, kText}, {{Num(1), Txt("y")}}), 1)}});
    return handbook;
}

}  // namespace vg::test
