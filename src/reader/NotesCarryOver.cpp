#include "reader/NotesCarryOver.h"

#include <filesystem>

#include "platform/Registry.h"

namespace vg {

void CarryNotesOver(const Registry& registry) {
    const auto previous = registry.ReadValue(kPreviousEditionKey, "InstallDir");
    const auto current = registry.ReadValue(kThisEditionKey, "InstallDir");
    if (!previous || !current) return;
    for (const char* name : {"notes.vsd", "notes.vsi"}) {
        std::error_code ignored;
        std::filesystem::copy_file(std::filesystem::path(*previous) / name,
                                   std::filesystem::path(*current) / name,
                                   std::filesystem::copy_options::skip_existing, ignored);
    }
}

}  // namespace vg
