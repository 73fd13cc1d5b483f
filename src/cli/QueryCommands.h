#pragma once

#include "cli/CommandLine.h"

namespace vg {

// The read-only query commands: info, tables, cell, find-table, find-row, label,
// page-dir, uid, link.
int RunInfo(ContentDatabase& database, CommandContext& context);
int RunTables(ContentDatabase& database, CommandContext& context);
int RunCell(ContentDatabase& database, CommandContext& context);
int RunFindTable(ContentDatabase& database, CommandContext& context);
int RunFindRow(ContentDatabase& database, CommandContext& context);
int RunLabel(ContentDatabase& database, CommandContext& context);
int RunPageDir(ContentDatabase& database, CommandContext& context);
int RunUid(ContentDatabase& database, CommandContext& context);
int RunLink(ContentDatabase& database, CommandContext& context);

}  // namespace vg
