/*
 * Works out the directories once and returns them as plain values. The content directory is
 * settled first because the user directory depends on whether it can be written to. Resolve needs
 * the application object for the executable's path, while ConfigDirectory does not use that path.
 */
#include "platform/ProgramPaths.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdlib>

namespace vg {

namespace {
// A variable set to an empty string counts as unset, so callers need to test only for an empty
// path.
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path StandardDirectory(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location).toStdString();
}
}  // namespace

ProgramPaths ProgramPaths::Resolve(const std::optional<std::filesystem::path>& contentOption) {
    ProgramPaths paths;
    paths.programDirectory = QCoreApplication::applicationDirPath().toStdString();
    if (contentOption)
        paths.contentDirectory = *contentOption;
    else if (auto fromEnvironment = FromEnvironment("VANTREL_CONTENT"); !fromEnvironment.empty())
        paths.contentDirectory = fromEnvironment;
    else
        paths.contentDirectory = paths.programDirectory;

    // A content directory that does not exist fails this test too, which sends bookmarks and notes
    // to the application data directory.
    const bool writable = access(paths.contentDirectory.c_str(), W_OK) == 0;
    paths.userDirectory =
        writable ? paths.contentDirectory : StandardDirectory(QStandardPaths::AppDataLocation);

    paths.configDirectory = ConfigDirectory();
    return paths;
}

std::filesystem::path ProgramPaths::ConfigDirectory() {
    std::filesystem::path directory = FromEnvironment("VANTREL_CONFIG");
    if (directory.empty()) directory = StandardDirectory(QStandardPaths::AppConfigLocation);
    return directory;
}

}  // namespace vg
