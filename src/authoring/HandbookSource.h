#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "authoring/HandbookModel.h"

namespace vg {

// The file every handbook source directory starts from.
constexpr const char* kHandbookFileName = "handbook.json";

// A source that cannot be packed. The message names the file, the JSON path of the value inside
// the handbook (for example "pages[3].tables[0].rows[12][2]") and what is wrong with it.
class SourceError : public std::runtime_error {
  public:
    SourceError(const std::filesystem::path& file, const std::string& path,
                const std::string& message);
};

// Reads a handbook's source directory: handbook.json, the page files it lists, the text files
// that cells refer to and the figures. Resolves symbolic links, table and figure references, and
// gives every place its unique id. Throws SourceError.
HandbookModel ReadHandbookSource(const std::filesystem::path& directory);

}  // namespace vg
