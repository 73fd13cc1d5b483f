#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vg {

// The whole file, or nothing when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// One file of a set written together: its name inside the directory and its bytes, in parts
// written one after the other, so that a large file can be written from where its pieces lie
// without first being joined in memory.
struct OutputFile {
    std::string name;
    std::vector<std::string_view> parts;
};

// Replaces `path` with `bytes` through a temporary file of a unique name in the same directory,
// written to disk before it is renamed into place. Throws std::runtime_error on I/O failure.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// Writes every file into `directory` (created when missing) all at once: a new directory is
// made beside it holding the files and links to everything else the directory holds, written to
// disk, and swapped in for the old one by one rename, so a failure or a kill at any moment
// leaves either the old set or the new one, never a mix. The directory may hold files and
// links, not directories of its own. Throws std::runtime_error on I/O failure.
void WriteFilesAtomically(const std::filesystem::path& directory,
                          const std::vector<OutputFile>& files);

}  // namespace vg
