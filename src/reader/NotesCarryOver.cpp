#include "reader/NotesCarryOver.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Registry.h"
#include "userdata/NoteList.h"

namespace vg {

namespace {

namespace fs = std::filesystem;

// Copies a file to a name that does not exist yet, through a temporary file in the target's
// directory that is renamed into place once complete: a copy cut short (the program killed,
// a full disk) leaves no half file under the final name.
bool CopyToNewFile(const fs::path& from, const fs::path& to) {
    std::string temporary = to.string() + ".XXXXXX";
    const int file = ::mkstemp(temporary.data());  // a fresh name, created exclusively
    if (file < 0) return false;
    ::close(file);
    std::error_code error;
    bool copied = fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    if (copied) {
        const int written = ::open(temporary.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
        copied = written >= 0 && ::fsync(written) == 0;
        if (written >= 0) ::close(written);
    }
    // Never over a file this edition has written meanwhile.
    if (copied &&
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return LocalStoreFileSystem().SyncDirectory(to.parent_path());
    ::unlink(temporary.c_str());
    return false;
}

bool SameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    if (!first || !second) return false;
    return std::equal(std::istreambuf_iterator<char>(first), {},
                      std::istreambuf_iterator<char>(second), {});
}

}  // namespace

void CarryNotesOver(const Registry& registry, const fs::path& noteDirectory) {
    const auto previous = registry.ReadValue(kPreviousEditionKey, "InstallDir");
    const auto current = registry.ReadValue(kThisEditionKey, "InstallDir");
    if (!previous || !current) return;
    const std::string name = NoteList::kStoreName;
    const fs::path fromData = fs::path(*previous) / (name + kRecordDataExtension);
    const fs::path fromIndex = fs::path(*previous) / (name + kRecordIndexExtension);
    const fs::path toData = noteDirectory / (name + kRecordDataExtension);
    const fs::path toIndex = noteDirectory / (name + kRecordIndexExtension);

    std::error_code error;
    if (!fs::is_regular_file(fromData, error) || !fs::is_regular_file(fromIndex, error)) return;
    // The index is copied last: an index here means this edition has notes of its own, or has
    // carried them over already. A data file alone is either a copy of the previous edition's,
    // left by a carry-over cut short before its index, which is finished now, or this edition's
    // own, which is left as it is.
    if (fs::exists(toIndex, error) || error) return;
    const bool dataHere = fs::exists(toData, error);
    if (error || (dataHere && !SameBytes(fromData, toData))) return;
    fs::create_directories(noteDirectory, error);
    if (dataHere || CopyToNewFile(fromData, toData)) CopyToNewFile(fromIndex, toIndex);
}

}  // namespace vg
