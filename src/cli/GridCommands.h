#pragma once

#include "cli/CommandLine.h"

namespace vg {

// vgtool grid LINK MODE [--all] [--compare ROWS COLUMNS] [--then GROUP MODE]...: the
// cross-reference grid the reader loads for LINK (a table of the page, the group key as record)
// and table MODE, as tab-separated lines (see vgtool --help). --all loads every cell first;
// --compare highlights those grid rows and columns and compares them; each --then loads one more
// request into the same grid, as the reader does when it comes back to it, and prints it again.
// Status 3 when LINK is not on a cross-reference page.
int RunGrid(ContentDatabase& database, CommandContext& context);

// vgtool grid-tree LINK: the selection tree of LINK's cross-reference page as the reader fills
// it for LINK (the record is the group to select, 0 for none): a title line, then one line per
// item in tree order (see vgtool --help). Status 3 when LINK is not on a cross-reference page.
int RunGridTree(ContentDatabase& database, CommandContext& context);

}  // namespace vg
