#pragma once

#include "cli/CommandLine.h"

namespace vg {

// vgtool figure N [--out FILE]: the picture of figure N (from 0) as the reader finds it in the
// image store, which is only read: its format, pixel size and length, and with --out its image
// file written to FILE.
int RunFigure(CommandContext& context);

}  // namespace vg
