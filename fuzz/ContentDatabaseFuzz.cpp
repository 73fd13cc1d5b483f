// Opens a content directory made from the fuzz input and reads every descriptor, cell and text.
#include "FuzzInput.h"
#include "WorkDirectory.h"
#include "database/ContentDatabase.h"
#include "support/ContentWalk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    vg::fuzz::WriteContent(vg::fuzz::SplitInput(bytes, size), vg::fuzz::WorkDirectory());
    vg::ContentDatabase database;
    database.OpenDatabase(vg::fuzz::WorkDirectory());
    vg::test::ReadEverything(database);
    return 0;
}
