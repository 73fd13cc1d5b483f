#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "text/ExitStatus.h"

namespace vg {

class ContentDatabase;

// What a command is handed: its own arguments and the streams to answer on.
struct CommandContext {
    std::vector<std::string> args;
    std::optional<std::filesystem::path> contentOption;  // --content DIR
    std::ostream& out;
    std::ostream& err;
};

// A command that reads the handbook: vgtool opens it and checks its name first.
using DatabaseCommand = std::function<int(ContentDatabase&, CommandContext&)>;

// The content directory: --content DIR, else $VANTREL_CONTENT, else the program's directory.
std::filesystem::path ResolveContentDirectory(const std::optional<std::filesystem::path>& option);

// Opens the handbook and runs the command; the fixed message and status 2 when it is unusable.
int RunOnDatabase(CommandContext& context, const DatabaseCommand& command);

// A whole decimal number, or nothing.
std::optional<long long> ParseInteger(const std::string& text);

// TABLE given as a number or a name; -1 (with a message) when no table answers to it.
int ResolveTable(ContentDatabase& database, CommandContext& context, const std::string& argument);

}  // namespace vg
