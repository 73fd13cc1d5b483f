#pragma once

#include "cli/CommandLine.h"

namespace vg {

// vgtool search-index [OUT_DIR]: builds the handbook's search index into OUT_DIR/search (by
// default beside the content files), for a publisher to ship with them.
int RunSearchIndex(ContentDatabase& database, CommandContext& context);

// vgtool search QUERY [--limit N] [--notes DIR]: the best places for QUERY, one tab-separated
// line each: RANK LINK TITLE SNIPPET, the snippet's matches in [ ]. Nothing found: a line
// "suggestion WORDS" when the query is spelt otherwise in the handbook, and status 1.
int RunSearch(ContentDatabase& database, CommandContext& context);

}  // namespace vg
