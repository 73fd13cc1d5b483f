#include "cli/AuthoringCommands.h"

#include <algorithm>
#include <ostream>

#include "authoring/ContentChecker.h"
#include "authoring/HandbookFiles.h"
#include "authoring/HandbookSource.h"
#include "authoring/SourceWriter.h"
#include "database/ContentDatabase.h"
#include "text/StringTable.h"

namespace vg {

namespace {
std::string Summary(const HandbookModel& handbook) {
    std::size_t tables = 0;
    // Tables belong to pages and have to be added up, while figures are held once for the whole
    // handbook.
    for (const PageModel& page : handbook.pages) tables += page.tables.size();
    return std::to_string(handbook.pages.size()) + " pages, " + std::to_string(tables) +
           " tables and " + std::to_string(handbook.figures.size()) + " figures";
}
}  // namespace

int RunPack(CommandContext& context) {
    const std::filesystem::path source = context.args[0];
    const std::filesystem::path target = context.args[1];
    try {
        HandbookModel handbook = ReadHandbookSource(source);
        WriteHandbookFiles(handbook, target);
        context.out << "packed " << Summary(handbook) << " into " << target.string() << '\n';
        return kExitOk;
    } catch (const std::exception& error) {
        context.err << "vgtool pack: " << error.what() << '\n';
        return kExitFailure;
    }
}

int RunUnpack(CommandContext& context) {
    // RunOnDatabase finds its directory through contentOption, so the positional argument replaces
    // any --content value. The validity test then covers the same directory that ReadHandbookFiles
    // reads below.
    context.contentOption = context.args[0];
    const std::filesystem::path target = context.args[1];
    return RunOnDatabase(context, [&](ContentDatabase&, CommandContext& inner) {
        try {
            HandbookModel handbook = ReadHandbookFiles(inner.args[0]);
            WriteHandbookSource(handbook, target);
            inner.out << "unpacked " << Summary(handbook) << " into " << target.string() << '\n';
            return kExitOk;
        } catch (const DamagedContent& damage) {
            // Damage met while reading gets the fixed message and the bad-database status, so a
            // script can tell it from other failures, which return kExitFailure.
            inner.err << StringTableEntry(kStrDatabaseDamaged) << '\n'
                      << "vgtool unpack: " << damage.what() << '\n';
            return kExitBadDatabase;
        } catch (const std::exception& error) {
            inner.err << "vgtool unpack: " << error.what() << '\n';
            return kExitFailure;
        }
    });
}

int RunCheck(CommandContext& context) {
    if (!context.args.empty()) context.contentOption = context.args[0];
    std::filesystem::path directory = ResolveContentDirectory(context.contentOption);
    return RunOnDatabase(context, [&](ContentDatabase& database, CommandContext& inner) {
        std::vector<ContentProblem> problems = CheckContent(database, directory);
        for (const ContentProblem& problem : problems) inner.out << problem.Line() << '\n';
        const auto errors = std::count_if(problems.begin(), problems.end(),
                                          [](const ContentProblem& p) { return !p.warning; });
        if (errors == 0) {
            inner.out << "no problems found in " << directory.string() << '\n';
            return kExitOk;
        }
        inner.err << "vgtool check: " << errors << (errors == 1 ? " problem" : " problems") << '\n';
        return kExitFailure;
    });
}

}  // namespace vg
