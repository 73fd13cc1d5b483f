#pragma once

#include <filesystem>
#include <optional>

namespace vg {

// Where the reader finds its files.
struct ProgramPaths {
    // The executable's directory: the font file and, by default, the content files.
    std::filesystem::path programDirectory;
    // Struct.pdb, Data.pdb and Strings.pdb: --content DIR, else $VANTREL_CONTENT, else the
    // program directory.
    std::filesystem::path contentDirectory;
    // Bookmarks and notes: the content directory when it is writable, else the XDG data
    // directory.
    std::filesystem::path userDirectory;
    // The settings file and the registry file: $VANTREL_CONFIG, else the XDG config directory.
    std::filesystem::path configDirectory;

    static ProgramPaths Resolve(const std::optional<std::filesystem::path>& contentOption);
    // The config directory alone; this one is known before the QApplication exists, once the
    // application name is set.
    static std::filesystem::path ConfigDirectory();
};

}  // namespace vg
