#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/PdbFile.h"

namespace vg {

class TableReader;

struct ColumnDescriptor {
    std::uint8_t typeByte = 0;
    std::uint16_t maxLength = 0;
    std::uint32_t labelText = 0;
};

struct TableDescriptor {
    int tableNumber = 0;
    std::uint32_t dataRecord = 0;
    std::uint32_t rowCount = 0;
    std::vector<ColumnDescriptor> columns;
};

// The handbook's content: three read-only PDB files holding numbered, typed tables,
// plus the database-wide look-ups built on the catalog, page-info and unique-id tables.
class ContentDatabase {
  public:
    static constexpr const char* kExpectedName = "VantrelGuide Database by ZELMOR";

    ContentDatabase();
    ~ContentDatabase();
    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;

    // Files that cannot be opened are absent: their reads give zeros and empty texts.
    void OpenDatabase(const std::filesystem::path& directory);
    void CloseDatabase();

    // The 32-byte name of Data.pdb up to its first NUL; empty when any file is absent.
    std::string ReadDatabaseName() const;
    // True when all three files are present and Data.pdb carries the expected name.
    bool IsValid() const { return ReadDatabaseName() == kExpectedName; }

    int TableCount() const { return tableCount_; }
    int StringCount() const { return stringCount_; }
    int PageInfoTable() const { return tableCount_ - 2; }
    int CatalogTable() const { return tableCount_ - 1; }

    // The three open files, for the checker's look at their record lists.
    const PdbFile& StructureFile() const { return structure_; }
    const PdbFile& DataFile() const { return data_; }
    const PdbFile& StringsFile() const { return strings_; }

    // Reads ahead in the three files while it lives, for a walk over many neighbouring cells
    // and texts (see PdbFile::BeginWalk).
    class Walk {
      public:
        explicit Walk(const ContentDatabase& database);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

      private:
        const ContentDatabase& database_;
    };

    // --- Record directory, used by the table readers ---
    TableDescriptor ReadTableDescriptor(int table) const;
    std::uint32_t DataRecordOffset(std::uint32_t record) const;
    std::uint64_t DataSize() const { return data_.Size(); }
    std::uint64_t ReadRawCell(std::uint64_t rowsOffset, std::uint32_t row, std::uint32_t cellOffset,
                              int size, std::uint32_t rowSize) const;
    std::uint32_t ReadTextNumber(std::uint64_t rowsOffset, std::uint32_t row,
                                 std::uint32_t cellOffset, std::uint32_t rowSize) const;
    std::string ReadText(std::uint32_t text) const;
    std::uint16_t TextLength(std::uint32_t text) const;

    // --- Catalog, pages and unique ids ---
    int FindTable(std::string_view name);
    int PageKind(int table);
    std::string PageTitle(int table);
    int PageTitleLength(int table);
    int MaxPageTitleLength() const;
    int PageOfTable(int table);
    int FirstTableOfKind(int kind);
    int TableLevel(int table);
    int LevelCount(int table);
    // Label k of the table's label list; empty for k < 0 or a list with fewer labels.
    std::string TableLabel(int table, int k);
    int MaxTableLabelsLength() const;
    bool LinkToUid(std::uint32_t& uid, int tableField, int record);
    bool UidToLink(int& tableField, int& record, std::uint32_t uid);

    // Cells read from Data.pdb so far (benchmarks and tests check the search costs with it).
    std::uint64_t CellReads() const { return cellReads_; }

  private:
    // Where a text's bytes lie in Strings.pdb, as far as the file holds them.
    struct TextPlace {
        std::uint64_t offset = 0;
        std::uint16_t length = 0;
    };
    struct UidCache {
        std::int64_t tableField = -1;
        std::int64_t record = -1;
        std::uint32_t uid = 0;
    };

    TextPlace FindText(std::uint32_t text) const;
    // The 1-based page row of the table, from the catalog; 0 when it has no catalog row.
    int PageRow(int table);

    PdbFile structure_;
    PdbFile data_;
    PdbFile strings_;
    int stringCount_ = 0;
    int tableCount_ = 0;
    int linkToUidTable_ = -1;
    int uidToLinkTable_ = -1;
    std::unique_ptr<TableReader> pageInfo_;
    // Every look-up that walks the catalog does so with a cursor of its own, so one nested in
    // another's walk cannot move it.
    std::unique_ptr<TableReader> catalog_;
    std::unique_ptr<TableReader> linkToUid_;
    std::unique_ptr<TableReader> uidToLink_;
    UidCache uidCache_;
    mutable std::uint64_t cellReads_ = 0;
};

}  // namespace vg
