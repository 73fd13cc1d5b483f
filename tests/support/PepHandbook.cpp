/*
 * Builds a decision tool page of nine linked tables, and a handbook that adds the page its one
 * link leads to. The rows of a table repeat the keys of the tables before it, so a path can be
 * followed from question to answer to final code, and the last table maps pairs of codes to
 * recommendations. Keys, codes and table order therefore have to change together.
 */
#include "support/PepHandbook.h"

#include "database/ColumnType.h"
#include "support/Fixtures.h"

namespace vg::test {

namespace {
// Takes the table by value, so a freshly made one can be given its role inside the page's list.
TableModel WithRole(TableModel table, int role) {
    table.role = role;
    return table;
}
}  // namespace

PageModel PepPage() {
    PageModel page{"HIV Post-Exposure Prophylaxis", 1005, {}};
    // Needle (1, 1) leads to "How deep?" (1, 1, 1), and its answer Deep (1, 1, 1, 2) to "EC 2"
    // with code 2. Direct has an empty question and no PEP_04 row; its keys 1, 3, 3 lead straight
    // to "EC 3". With status Unknown, code 2, the pair 2, 2 gives "Rec 2-2".
    page.tables = {
        WithRole(MakeTable("PEP_01", {kUInt16, kText}, {{Num(1), Txt("What exposure?")}}), 1),
        MakeTable("PEP_02", {kUInt16, kUInt16, kText},
                  {{Num(1), Num(1), Txt("Needle")},
                   {Num(1), Num(2), Txt("Splash")},
                   {Num(1), Num(3), Txt("Direct")}}),
        MakeTable("PEP_03", {kUInt16, kUInt16, kUInt16, kText},
                  {{Num(1), Num(1), Num(1), Txt("How deep?")},
                   {Num(1), Num(2), Num(2), Txt("What volume?")},
                   {Num(1), Num(3), Num(3), Txt("")}}),
        MakeTable("PEP_04", {kUInt16, kUInt16, kUInt16, kUInt16, kText},
                  {{Num(1), Num(1), Num(1), Num(1), Txt("Shallow")},
                   {Num(1), Num(1), Num(1), Num(2), Txt("Deep")},
                   {Num(1), Num(2), Num(2), Num(3), Txt("Small")},
                   {Num(1), Num(2), Num(2), Num(4), Txt("Large")}}),
        MakeTable("PEP_05", {kUInt16, kUInt16, kUInt16, kUInt16, kUInt16, kText, kUInt16},
                  {{Num(1), Num(1), Num(1), Num(1), Num(1), Txt("EC 1"), Num(1)},
                   {Num(1), Num(1), Num(1), Num(2), Num(2), Txt("EC 2"), Num(2)},
                   {Num(1), Num(2), Num(2), Num(3), Num(3), Txt("EC 1 small"), Num(1)},
                   {Num(1), Num(2), Num(2), Num(4), Num(4), Txt("No code"), Num(0xFFFF)},
                   {Num(1), Num(3), Num(3), Num(5), Num(5), Txt("EC 3"), Num(3)}}),
        WithRole(MakeTable("PEP_06", {kUInt16, kText}, {{Num(1), Txt("Source status?")}}), 1),
        MakeTable("PEP_07", {kUInt16, kUInt16, kText},
                  {{Num(1), Num(1), Txt("Positive")}, {Num(1), Num(2), Txt("Unknown")}}),
        MakeTable("PEP_08", {kUInt16, kUInt16, kUInt16, kText, kUInt16},
                  {{Num(1), Num(1), Num(1), Txt("HIV SC 1"), Num(1)},
                   {Num(1), Num(2), Num(2), Txt("HIV SC U"), Num(2)}}),
        WithRole(MakeTable("PEP_09", {kUInt16, kUInt16, kUInt16, kText},
                           {{Num(1), Num(1), Num(1), Txt("Rec 1-1")},
                            {Num(2), Num(1), Num(2), Txt("Rec 1-2")},
                            {Num(3), Num(2), Num(2), Txt("Rec 2-2")},
                            {Num(4), Num(3), Num(1), Txt("See <A HREF='L0a0000'>Target</A>")}}),
                 99),
    };
    return page;
}

HandbookModel PepHandbook() {
    HandbookModel handbook;
    // The tool comes first because its link L0a0000 means table field 10, record 0: its nine
    // tables take fields 1 to 9, and Target gets 10.
    handbook.pages.push_back(PepPage());
    PageModel target{"Target", 2001, {}};
    target.tables.push_back(MakeTable("Target", {kText}, {{Txt("Target text")}}));
    handbook.pages.push_back(target);
    return handbook;
}

}  // namespace vg::test
