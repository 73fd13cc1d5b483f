#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vg {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// One file of a set written together: its name inside the directory and its bytes.
struct OutputFile {
    std::string name;
    const std::string* bytes;
};

// Replaces `path` with `bytes` through a temporary file in the same directory.
// Throws std::runtime_error on I/O failure.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// Writes every file to a temporary file in `directory` (created when missing) and renames them
// into place only when all are complete on disk, so a failure leaves the old set untouched.
// Throws std::runtime_error on I/O failure.
void WriteFilesAtomically(const std::filesystem::path& directory,
                          const std::vector<OutputFile>& files);

}  // namespace vg
