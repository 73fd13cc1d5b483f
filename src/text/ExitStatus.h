#pragma once

namespace vg {

// Exit statuses of the programs (vgtool, the reader, the launcher), documented in README.
enum ExitStatus : int {
    kExitOk = 0,
    kExitFailure = 1,        // the command ran and found nothing, or a problem in its input
    kExitBadDatabase = 2,    // content files missing, unreadable, damaged or foreign
    kExitNotHtml = 3,        // the link is not shown as an HTML page
    kExitUsage = 64,         // wrong command line
    kExitCannotStart = 127,  // the launcher could not start the reader
};

}  // namespace vg
