#pragma once

#include "cli/CommandLine.h"

namespace vg {

// vgtool crcl [--age T] [--weight T] [--creatinine T] [--height T] [--female|--male]: the
// calculator's answer for texts typed into its edits. One tab-separated line (the clearance as
// the page shows it, normal or abnormal, the dosing link or none), the result page as `vgtool
// page` prints one, and the two history lines the settings file gets. A refused value:
// "CAPTION: TEXT" on stderr and status 1.
int RunCrCl(ContentDatabase& database, CommandContext& context);

}  // namespace vg
