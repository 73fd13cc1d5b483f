#pragma once

#include "cli/CommandLine.h"

namespace vg {

// vgtool index TEXT: the index entry that typing TEXT into the index's search box selects:
// ROW<TAB>LABEL<TAB>LINK (0-based row, its label, the link address choosing it follows), or
// "none".
int RunIndex(ContentDatabase& database, CommandContext& context);

// vgtool key TEXT [TABLE]: the abbreviation that typing TEXT into the key's find box selects:
// ROW<TAB>ABBREVIATION<TAB>MEANING, or "none". TABLE defaults to the first key page's.
int RunKey(ContentDatabase& database, CommandContext& context);

}  // namespace vg
