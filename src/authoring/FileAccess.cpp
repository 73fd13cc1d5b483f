#include "authoring/FileAccess.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vg {

namespace {

std::filesystem::path TemporaryFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(::getpid());
    return temporary;
}

void WriteTemporary(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = TemporaryFor(path);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        out.close();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("cannot write " + temporary.string());
    }
}

void MoveIntoPlace(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::rename(TemporaryFor(path), path, error);
    if (error) throw std::runtime_error("cannot replace " + path.string() + ": " + error.message());
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    WriteTemporary(path, bytes);
    MoveIntoPlace(path);
}

void WriteFilesAtomically(const std::filesystem::path& directory,
                          const std::vector<OutputFile>& files) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error)
        throw std::runtime_error("cannot create " + directory.string() + ": " + error.message());
    try {
        for (const OutputFile& file : files) WriteTemporary(directory / file.name, *file.bytes);
    } catch (...) {
        std::error_code ignored;
        for (const OutputFile& file : files)
            std::filesystem::remove(TemporaryFor(directory / file.name), ignored);
        throw;
    }
    for (const OutputFile& file : files) MoveIntoPlace(directory / file.name);
}

}  // namespace vg
