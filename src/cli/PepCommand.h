#pragma once

#include "cli/CommandLine.h"

namespace vg {

// vgtool pep TABLE [TAP...]: the decision tool loaded as the reader loads it, each TAP taken as
// a tap on a link with that target ("new": New evaluation); prints the title strip's text and
// the page last put into the viewer. vgtool pep TABLE --codes C0 C1: the recommendation for
// these answer codes, or status 1. Status 3 when TABLE is not on a decision tool page.
int RunPep(ContentDatabase& database, CommandContext& context);

}  // namespace vg
