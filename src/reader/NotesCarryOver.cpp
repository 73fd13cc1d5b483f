#include "reader/NotesCarryOver.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Registry.h"

namespace vg {

namespace {
// Copies a file to a name that does not exist yet, through a temporary file in the target's
// directory that is renamed into place once complete: a copy cut short (the program killed,
// a full disk) leaves no half file under the final name, so the next start copies again.
void CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(from, error)) return;
    if (std::filesystem::exists(to, error) || error) return;
    std::string temporary = to.string() + ".XXXXXX";
    const int file = ::mkstemp(temporary.data());  // a fresh name, created exclusively
    if (file < 0) return;
    ::close(file);
    bool copied = std::filesystem::copy_file(
        from, temporary, std::filesystem::copy_options::overwrite_existing, error);
    if (copied) {
        const int written = ::open(temporary.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        copied = written >= 0 && ::fsync(written) == 0;
        if (written >= 0) ::close(written);
    }
    // Never over a file this edition has written meanwhile.
    if (!copied ||
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
        ::unlink(temporary.c_str());
}
}  // namespace

void CarryNotesOver(const Registry& registry) {
    const auto previous = registry.ReadValue(kPreviousEditionKey, "InstallDir");
    const auto current = registry.ReadValue(kThisEditionKey, "InstallDir");
    if (!previous || !current) return;
    for (const char* name : {"notes.vsd", "notes.vsi"})
        CopyToNewFile(std::filesystem::path(*previous) / name,
                      std::filesystem::path(*current) / name);
}

}  // namespace vg
