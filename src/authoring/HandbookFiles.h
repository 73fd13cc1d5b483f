#pragma once

#include <filesystem>
#include <stdexcept>

#include "authoring/HandbookModel.h"
#include "userdata/ImageStore.h"

namespace vg {

// Content files that are missing, unreadable or damaged below the level of their tables.
class DamagedContent : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes all five content files of the handbook into the directory: Struct.pdb, Data.pdb,
// Strings.pdb and the image store. Everything is laid out first (over the handbook's own texts
// and figures, which are not copied) and the files are renamed into place together, so a failure
// leaves the directory as it was.
// Throws std::invalid_argument when the handbook cannot be stored, std::runtime_error on I/O
// failure.
void WriteHandbookFiles(const HandbookModel& handbook, const std::filesystem::path& directory);

// The inverse: the handbook whose content files lie in the directory, without the tables that
// writing generates (they follow from the rest) but with the unique ids they hold and the
// figures of the image store. Throws DamagedContent when any of the five files is missing,
// unreadable or damaged (what vgtool check reports about the files' structure), and
// std::runtime_error when they do not have the layout WriteHandbookFiles gives them.
HandbookModel ReadHandbookFiles(const std::filesystem::path& directory);

}  // namespace vg
