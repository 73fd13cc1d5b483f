#pragma once

#include "cli/CommandLine.h"

namespace vg {

// The publisher's commands, which work on a handbook's source or its content files directly:
// pack SOURCE_DIR OUT_DIR, unpack CONTENT_DIR SOURCE_DIR, check [CONTENT_DIR].
int RunPack(CommandContext& context);
int RunUnpack(CommandContext& context);
int RunCheck(CommandContext& context);

}  // namespace vg
