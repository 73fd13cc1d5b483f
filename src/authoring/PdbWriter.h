#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "authoring/FileAccess.h"
#include "authoring/HandbookModel.h"
#include "database/CatalogLayout.h"

namespace vg {

struct ContentFiles {
    std::string structure;  // Struct.pdb
    std::string data;       // Data.pdb
    std::string strings;    // Strings.pdb
};

// The names of the tables that the writer generates on the system page, in table order.
inline constexpr const char* kGeneratedTableNames[] = {kLinkToUidTableName, kUidToLinkTableName,
                                                       "PageInfo", "Catalog"};

// Lays a handbook out as the three content files. Tables are numbered in page order; after
// the last page comes a system page holding the generated tables: the two unique-id tables,
// the page-info table and the catalog (always the last two tables).
class PdbWriter {
  public:
    // Throws std::invalid_argument when the handbook cannot be stored (a row of the wrong
    // width, a value of the wrong type, too many tables, texts or rows).
    explicit PdbWriter(const HandbookModel& handbook);
    ~PdbWriter();
    PdbWriter(const PdbWriter&) = delete;
    PdbWriter& operator=(const PdbWriter&) = delete;

    // Struct.pdb, Data.pdb and Strings.pdb, each as parts to be written one after the other.
    // The parts view the handbook's own texts and the rows this writer laid out, so a large
    // handbook is written without a second copy of it; both must outlive the writing.
    std::vector<OutputFile> Files() const;

    // The three files joined in memory.
    static ContentFiles Build(const HandbookModel& handbook);

    // Writes the files into `directory` through temporary files renamed into place, so a
    // failure leaves no half-written handbook. Throws std::runtime_error on I/O failure.
    static void Write(const ContentFiles& files, const std::filesystem::path& directory);

  private:
    class Layout;
    std::unique_ptr<Layout> layout_;
};

}  // namespace vg
