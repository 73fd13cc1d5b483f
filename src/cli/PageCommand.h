#pragma once

#include "cli/CommandLine.h"

namespace vg {

// vgtool page LINK: the title the HTML view's title strip gets, on the first line, then the
// page's HTML as loaded into the viewer.
int RunPage(ContentDatabase& database, CommandContext& context);

}  // namespace vg
