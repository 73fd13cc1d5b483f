#include "HandbookFiles.h"

#include <optional>
#include <stdexcept>

#include "CatalogLayout.h"
#include "ColumnType.h"
#include "ContentDatabase.h"
#include "FileAccess.h"
#include "ImageStoreLayout.h"
#include "PdbWriter.h"
#include "TableReader.h"

namespace vg {

void WriteHandbookFiles(const HandbookSpec& handbook, const std::filesystem::path& directory) {
    ContentFiles content = PdbWriter::Build(handbook);
    RecordStoreFiles images = BuildImageStore(handbook.figures);
    WriteFilesAtomically(directory, {{"Struct.pdb", &content.structure},
                                     {"Data.pdb", &content.data},
                                     {"Strings.pdb", &content.strings},
                                     {kImageStoreIndexName, &images.index},
                                     {kImageStoreDataName, &images.data}});
}

namespace {

// Reads a table's cells as the writer stored them. Unlike a TableReader it tells an empty text
// from no text (the text number 0xFFFFFF), which a faithful copy must keep apart.
class RawTable {
  public:
    RawTable(ContentDatabase& database, int table) : database_(database), reader_(database, table) {
        TableDescriptor descriptor = database.ReadTableDescriptor(table);
        std::uint32_t offset = 0;
        int prefixed = 0;
        for (const ColumnDescriptor& column : descriptor.columns) {
            cellOffsets_.push_back(offset);
            offset += CellSize(column.typeByte & 0x0F);
            if (column.typeByte & kPrefixFlag) ++prefixed;
            columns_.push_back({reader_.ColumnLabel(static_cast<int>(columns_.size())),
                                column.typeByte & 0x0F, (column.typeByte & kPrefixFlag) != 0,
                                (column.typeByte & kKeyFlag) != 0});
        }
        rowSize_ = offset;
        prefixBytes_ = 3u * prefixed;
        rowsOffset_ = database.DataRecordOffset(descriptor.dataRecord);
    }

    const std::vector<ColumnSpec>& Columns() const { return columns_; }

    std::vector<std::vector<CellValue>> Rows() const {
        std::vector<std::vector<CellValue>> rows(reader_.RowCount());
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (std::size_t column = 0; column < columns_.size(); ++column)
                rows[row].push_back(Cell(row, column));
        return rows;
    }

  private:
    CellValue Cell(std::size_t row, std::size_t column) const {
        int type = columns_[column].type;
        if (type == kText) {
            std::uint32_t text =
                database_.ReadTextNumber(rowsOffset_, static_cast<std::uint32_t>(row),
                                         prefixBytes_ + cellOffsets_[column], rowSize_);
            if (text == kNoText) return NoText{};
            return database_.ReadText(text);
        }
        std::int64_t number = 0;
        reader_.ReadCell(number, static_cast<int>(column), static_cast<int>(row));
        return number;
    }

    ContentDatabase& database_;
    TableReader reader_;
    std::vector<ColumnSpec> columns_;
    std::vector<std::uint32_t> cellOffsets_;
    std::uint32_t rowSize_ = 0;
    std::uint32_t prefixBytes_ = 0;
    std::uint64_t rowsOffset_ = 0;
};

// The unique ids of EBook_Link2uID, given to their tables.
void ReadUniqueIds(ContentDatabase& database, std::vector<TableSpec*>& tables) {
    int places = database.FindTable(kLinkToUidTableName);
    if (places < 0) return;
    TableReader reader(database, places);
    for (int row = 0; row < static_cast<int>(reader.RowCount()); ++row) {
        std::int64_t field = 0, record = 0, uid = 0;
        reader.ReadCell(field, kLinkToUidTableField, row);
        reader.ReadCell(record, kLinkToUidRecord, row);
        reader.ReadCell(uid, kLinkToUidUid, row);
        if (field < 1 || field > static_cast<std::int64_t>(tables.size()))
            throw std::runtime_error("row " + std::to_string(row) + " of " + kLinkToUidTableName +
                                     " gives an id to table field " + std::to_string(field) +
                                     ", which is not a content table");
        tables[field - 1]->uids.push_back(
            {static_cast<int>(record), static_cast<std::uint32_t>(uid)});
    }
}

}  // namespace

HandbookSpec ReadHandbookFiles(const std::filesystem::path& directory) {
    ContentDatabase database;
    database.OpenDatabase(directory);
    HandbookSpec handbook;
    handbook.name = database.ReadDatabaseName();
    if (handbook.name.empty() || database.TableCount() < 2)
        throw std::runtime_error("the content files in " + directory.string() +
                                 " are missing or damaged");

    TableReader catalog(database, database.CatalogTable());
    TableReader pageInfo(database, database.PageInfoTable());
    std::int64_t systemPage = 0;
    catalog.ReadCell(systemPage, kCatalogPageRow, database.CatalogTable());
    std::vector<TableSpec*> tables;
    for (int t = 0; t < database.TableCount(); ++t) {
        std::int64_t pageRow = 0, role = 0;
        catalog.ReadCell(pageRow, kCatalogPageRow, t);
        if (pageRow == systemPage) continue;  // the generated tables
        bool samePage =
            !handbook.pages.empty() && pageRow == static_cast<std::int64_t>(handbook.pages.size());
        if (!samePage && pageRow != static_cast<std::int64_t>(handbook.pages.size()) + 1)
            throw std::runtime_error("table " + std::to_string(t) + " lies on page " +
                                     std::to_string(pageRow) + ", out of page order");
        if (pageRow == static_cast<std::int64_t>(handbook.pages.size()) + 1) {
            PageSpec& page = handbook.pages.emplace_back();
            std::int64_t kind = 0;
            pageInfo.ReadCell(page.title, kPageInfoTitle, static_cast<int>(pageRow) - 1);
            pageInfo.ReadCell(kind, kPageInfoKind, static_cast<int>(pageRow) - 1);
            page.kind = static_cast<int>(kind);
        }
        TableSpec& table = handbook.pages.back().tables.emplace_back();
        catalog.ReadCell(table.name, kCatalogName, t);
        catalog.ReadCell(table.labels, kCatalogLabels, t);
        catalog.ReadCell(role, kCatalogRole, t);
        table.role = static_cast<int>(role);
        RawTable raw(database, t);
        table.columns = raw.Columns();
        table.rows = raw.Rows();
    }
    for (PageSpec& page : handbook.pages)
        for (TableSpec& table : page.tables) tables.push_back(&table);
    if (static_cast<int>(tables.size()) + 4 != database.TableCount())
        throw std::runtime_error(
            "the last page holds tables other than the four that packing generates");
    ReadUniqueIds(database, tables);

    auto index = ReadWholeFile(directory / kImageStoreIndexName);
    auto data = ReadWholeFile(directory / kImageStoreDataName);
    if (index && data) handbook.figures = ReadImageStore({*index, *data});
    return handbook;
}

}  // namespace vg
