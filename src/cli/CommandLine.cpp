/*
 * Holds what the commands share: finding the content directory, opening the handbook and reading
 * number or table arguments. A command passed to RunOnDatabase runs on a database that has already
 * proved valid, and its return value becomes the exit status.
 */
#include "cli/CommandLine.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>

#include "database/ContentDatabase.h"
#include "text/StringTable.h"

namespace vg {

namespace {
std::filesystem::path ProgramDirectory() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the current directory stands in, so the lookup still yields a
    // path instead of throwing.
    return error ? std::filesystem::current_path() : self.parent_path();
}
}  // namespace

std::filesystem::path ResolveContentDirectory(const std::optional<std::filesystem::path>& option) {
    if (option) return *option;
    // A variable that is set but empty counts as unset and falls through to the program's
    // directory.
    if (const char* fromEnvironment = std::getenv("VANTREL_CONTENT");
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return ProgramDirectory();
}

int RunOnDatabase(CommandContext& context, const DatabaseCommand& command) {
    // The database lives on this stack frame, so a command must not keep a reference to it after
    // returning.
    ContentDatabase database;
    database.OpenDatabase(ResolveContentDirectory(context.contentOption));
    if (!database.IsValid()) {
        context.err << StringTableEntry(kStrDatabaseDamaged) << '\n';
        return kExitBadDatabase;
    }
    return command(database, context);
}

std::optional<long long> ParseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so an older error
    // would otherwise reject a good number.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // The end test refuses trailing text: "12a" stops at the "a" and gives nothing.
    if (errno != 0 || *end != '\0') return std::nullopt;
    return value;
}

// TABLE given as a number or a name; -1 (with a message) when no table answers to it.
int ResolveTable(ContentDatabase& database, CommandContext& context, const std::string& argument) {
    // An argument that parses as a number is never tried as a name, so a table named with digits
    // alone is reached by its number.
    if (auto number = ParseInteger(argument)) {
        if (*number >= 0 && *number < database.TableCount()) return static_cast<int>(*number);
        context.err << "vgtool: no table number " << argument << '\n';
        return -1;
    }
    int table = database.FindTable(argument);
    if (table < 0) context.err << "vgtool: no table named " << argument << '\n';
    return table;
}

}  // namespace vg
