#pragma once

#include "cli/CommandLine.h"

namespace vg {

// vgtool xref TABLE [--group KEY] [--mode 0|1|2] [--path ROW COLUMN | --footnote LINK | --key |
// --tree]: the grid of a cross-reference page as the reader loads it for that group key and
// table mode: its title, the column headers, then each row's header and cells, tab-separated,
// links written as their anchor text followed by their target in brackets. --path prints the
// pop-up text of a cell, --footnote the footnote a link names, --key the grid's key text, --tree
// the page's selection tree with what choosing each item asks for. Status 3 when TABLE is not on
// a cross-reference page, 1 when the cell, footnote or key text is not there.
int RunCrossReference(ContentDatabase& database, CommandContext& context);

}  // namespace vg
