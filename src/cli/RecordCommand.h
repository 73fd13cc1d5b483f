#pragma once

#include "cli/CommandLine.h"

namespace vg {

// vgtool record LINK: for a place of a tree with a pane, the pane's HTML as the view sends it,
// then "--" and the jump list's entries, one a line.
int RunRecord(ContentDatabase& database, CommandContext& context);

}  // namespace vg
