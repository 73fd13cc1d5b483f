/*
 * Assembles a handbook with one or more pages for each layout the reader knows: menu, two-level
 * table, plain text, index, key and figure. Links and index rows refer to tables by field, which
 * follows from the order of the pages and of the tables in them. Adding or moving a table shifts
 * the fields after it, so the literal links and the field constants must follow.
 */
#include "support/ReaderHandbook.h"

#include "database/ColumnType.h"
#include "support/Fixtures.h"

namespace vg::test {

namespace {
// One table with a single text cell, which holds the whole page.
PageModel PlainPage(const std::string& name, const std::string& title, const std::string& html) {
    PageModel page{title, 2001, {}};
    page.tables.push_back(MakeTable(name, {kText}, {{Txt(html)}}));
    return page;
}
}  // namespace

HandbookModel ReaderHandbook(bool numericIndexTargets) {
    HandbookModel handbook;

    PageModel menu{"Quick Reference", 1002, {}};
    // L030000 is field 3, record 0, hence table 2, T_01; L050000 is field 5, the Links table. The
    // last link has five characters where an address needs seven.
    menu.tables.push_back(MakeTable("Menu_01", {kUInt16, kText, kText},
                                    {{Num(1), Txt("L030000"), Txt("Agents")},
                                     {Num(2), Txt("L050000"), Txt("Links")},
                                     {Num(3), Txt("L0300"), Txt("A link too short to read")}}));

    PageModel agents{"Antimicrobial Agents", 1002, {}};
    // T_02 repeats these keys in its first column: Penicillins, key 1, has two entries and the
    // other groups one each. One name ends in a colon and the others do not.
    TableModel groups = MakeTable("T_01", {kUInt16, kText},
                                  {{Num(1), Txt("Penicillins")},
                                   {Num(2), Txt("Cephalosporins:")},
                                   {Num(3), Txt("Elsewhere")},
                                   {Num(4), Txt("Overview")}});
    groups.labels = "Groups|Name";
    // The third column is a link of the entry's own, filled just for group 3: L020000 is field 2,
    // the Credits table. Empty cells are spread over the other columns so that entries with
    // missing parts occur.
    TableModel entries = MakeTable(
        "T_02", {kUInt16, kUInt16, kText, kText, kText, kText, kText},
        {{Num(1), Num(1), Txt(""), Txt("Penicillin G"), Txt("Streptococci"), Txt(""),
          Txt("Drug of choice")},
         {Num(1), Num(2), Txt(""), Txt("Amoxicillin"), Txt("Oral flora"), Txt("500 mg every 8 h"),
          Txt("")},
         {Num(2), Num(3), Txt(""), Txt("Cefazolin"), Txt("Staphylococci"), Txt("1 g every 8 h"),
          Txt("See <A HREF='L040001#1'>G</A>")},
         {Num(3), Num(4), Txt("L020000"), Txt("See the credits"), Txt(""), Txt(""), Txt("")},
         {Num(4), Num(5), Txt(""), Txt(""), Txt("General notes"), Txt(""), Txt("")}});
    entries.labels = "Agent|Spectrum|Dose|Comments";
    agents.tables = {groups, entries};

    std::string links =
        "<A NAME=\"top\"></A>Links page<BR><A HREF='L040001#1'>Penicillin G dose</A><BR>";
    for (int line = 0; line < 60; ++line) links += "Line " + std::to_string(line) + "<BR>";
    links += "<A NAME=\"end\"></A>The end";

    PageModel index{"Index", 1006, {}};
    // Both forms name the same targets: T_02 is table 3, field 4, and Index_02 is table 9, field
    // 10. Only the type of the fourth column differs.
    TableModel indexEntries =
        numericIndexTargets
            ? MakeTable("Index_01", {kUInt16, kUInt16, kUInt16, kUInt16, kUInt16, kText},
                        {{Num(1), Num(0), Num(1), Num(kAgentsField), Num(1), Txt("1")},
                         {Num(2), Num(0), Num(2), Num(kPlacesField), Num(1), Txt("")}})
            : MakeTable("Index_01", {kUInt16, kUInt16, kUInt16, kText, kUInt16, kText},
                        {{Num(1), Num(0), Num(1), Txt("T_02"), Num(1), Txt("1")},
                         {Num(2), Num(0), Num(2), Txt("Index_02"), Num(1), Txt("")}});
    // The fourth column holds keys of Index_labels, 3 to 6, while Index_01 uses 1 and 2 in its
    // third. Targets here are numeric in both variants.
    TableModel places =
        MakeTable("Index_02", {kUInt16, kUInt16, kUInt16, kUInt16, kUInt16, kUInt16, kText},
                  {{Num(2), Num(0), Num(0), Num(3), Num(kAgentsField), Num(1), Txt("0")},
                   {Num(2), Num(0), Num(0), Num(4), Num(kAgentsField), Num(2), Txt("")},
                   {Num(2), Num(0), Num(0), Num(5), Num(kCreditsField), Num(0), Txt("")},
                   {Num(3), Num(0), Num(0), Num(6), Num(kAgentsField), Num(3), Txt("")}});
    TableModel labels = MakeTable("Index_labels", {kUInt16, kText},
                                  {{Num(1), Txt("Penicillin G")},
                                   {Num(2), Txt("Streptococci")},
                                   {Num(3), Txt("Penicillin G, spectrum")},
                                   {Num(4), Txt("Amoxicillin")},
                                   {Num(5), Txt("Credits")},
                                   {Num(6), Txt("Cefazolin")}});
    index.tables = {indexEntries, places, labels};

    PageModel key{"Abbreviations", 1007, {}};
    key.tables.push_back(
        MakeTable("Key_01", {kUInt16, kText, kText},
                  {{Num(1), Txt("IV"), Txt("intravenous")}, {Num(2), Txt("PO"), Txt("by mouth")}}));
    PageModel figure{"Figures", 4000, {}};
    figure.tables.push_back(MakeTable("Fig_01", {kUInt16, kText}, {{Num(1), Txt("A figure")}}));

    // This order gives the table numbers: agents takes two and index three, so Links is table 4
    // and the key page table 11.
    handbook.pages = {menu,
                      PlainPage("Credits", "Credits", "<B>Credits</B> for the test handbook"),
                      agents,
                      PlainPage("Links", "Links and Anchors", links),
                      PlainPage("About", "About This Handbook", "About text"),
                      PlainPage("AboutZELMOR", "About ZELMOR", "Maker text"),
                      PlainPage("LegitimacyNotice", "Legitimacy Notice", "Notice text"),
                      index,
                      key,
                      figure};
    return handbook;
}

}  // namespace vg::test
