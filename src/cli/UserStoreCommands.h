#pragma once

#include "cli/CommandLine.h"

namespace vg {

// The user's own stores in STORE_DIR, only read, one tab-separated line per record in record
// order, texts escaped (TextEscapes.h); a record too short for its header or not wholly in the
// data file prints as ROW<TAB>damaged. A store with one of its two files missing is refused
// (status 1); one with neither is empty.

// vgtool bookmarks STORE_DIR: row, location id, the location's link address in the handbook
// given by --content (else "none"), title.
int RunBookmarks(CommandContext& context);

// vgtool notes STORE_DIR: row, origin, title, text.
int RunNotes(CommandContext& context);

// vgtool export-notes STORE_DIR OUT: every readable note into OUT, written whole or not at all;
// an HTML page when OUT ends in ".html" or ".htm", else plain text. No store: nothing written.
int RunExportNotes(CommandContext& context);

}  // namespace vg
