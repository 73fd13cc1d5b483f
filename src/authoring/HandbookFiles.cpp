#include "authoring/HandbookFiles.h"

#include <optional>
#include <stdexcept>

#include "authoring/CheckContext.h"
#include "authoring/FileAccess.h"
#include "authoring/ImageStoreLayout.h"
#include "authoring/PdbWriter.h"
#include "authoring/StructureChecks.h"
#include "database/CatalogLayout.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/PageKind.h"
#include "database/TableReader.h"

namespace vg {

void WriteHandbookFiles(const HandbookModel& handbook, const std::filesystem::path& directory) {
    // Laid out over the handbook's own texts and figures, and written from there.
    const PdbWriter content(handbook);
    const ImageStoreWriter images(handbook.figures);
    std::vector<OutputFile> files = content.Files();
    for (OutputFile& file : images.Files()) files.push_back(std::move(file));
    WriteFilesAtomically(directory, files);
}

namespace {

// Reads a table's cells as the writer stored them. Unlike a TableReader it tells an empty text
// from no text (the text number 0xFFFFFF), which a faithful copy must keep apart.
class RawTable {
  public:
    RawTable(ContentDatabase& database, int table) : database_(database), reader_(database, table) {
        // The raw type byte is read beside the column type because the prefix and key marks are
        // single bits in it, and the copy has to keep them.
        for (int column = 0; column < reader_.ColumnCount(); ++column) {
            std::uint8_t typeByte = reader_.ColumnTypeByte(column);
            columns_.push_back({reader_.ColumnLabel(column), reader_.ColumnType(column),
                                (typeByte & kPrefixFlag) != 0, (typeByte & kKeyFlag) != 0});
        }
    }

    const std::vector<ColumnModel>& Columns() const { return columns_; }

    std::vector<std::vector<CellValue>> Rows() const {
        std::vector<std::vector<CellValue>> rows(reader_.RowCount());
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (std::size_t column = 0; column < columns_.size(); ++column)
                rows[row].push_back(Cell(static_cast<int>(row), static_cast<int>(column)));
        return rows;
    }

  private:
    // Takes row before column, while the reader's calls below take column before row; swapping
    // them would still compile.
    CellValue Cell(int row, int column) const {
        if (columns_[column].type == kText) {
            std::uint32_t text = reader_.TextNumber(column, row);
            if (text == kNoText) return NoText{};
            return database_.ReadText(text);
        }
        std::int64_t number = 0;
        reader_.ReadCell(number, column, row);
        return number;
    }

    // Held by reference, so the database has to outlive this object.
    ContentDatabase& database_;
    TableReader reader_;
    std::vector<ColumnModel> columns_;
};

// The unique ids of EBook_Link2uID, given to their tables.
void ReadUniqueIds(ContentDatabase& database, std::vector<TableModel*>& tables) {
    int places = database.FindTable(kLinkToUidTableName);
    // A handbook without this table is accepted, and its tables simply keep empty id lists.
    if (places < 0) return;
    TableReader reader(database, places);
    for (int row = 0; row < static_cast<int>(reader.RowCount()); ++row) {
        std::int64_t field = 0, record = 0, uid = 0;
        reader.ReadCell(field, kLinkToUidTableField, row);
        reader.ReadCell(record, kLinkToUidRecord, row);
        reader.ReadCell(uid, kLinkToUidUid, row);
        // Table fields count from 1 in catalog order. With six content tables, 1 to 6 are accepted
        // and field 1 goes to tables[0]; 0 or 7 throws before the index is used.
        if (field < 1 || field > static_cast<std::int64_t>(tables.size()))
            throw std::runtime_error("row " + std::to_string(row) + " of " + kLinkToUidTableName +
                                     " gives an id to table field " + std::to_string(field) +
                                     ", which is not a content table");
        tables[field - 1]->uids.push_back(
            {static_cast<int>(record), static_cast<std::uint32_t>(uid)});
    }
}

}  // namespace

HandbookModel ReadHandbookFiles(const std::filesystem::path& directory) {
    ContentDatabase database;
    database.OpenDatabase(directory);
    HandbookModel handbook;
    handbook.name = database.ReadDatabaseName();
    if (handbook.name.empty() || database.TableCount() < 2)
        throw DamagedContent("the content files in " + directory.string() +
                             " are missing or damaged");
    std::vector<ContentProblem> damage;
    {
        CheckContext context(database, directory, damage);
        CheckStructure(context);
    }
    if (!damage.empty())
        throw DamagedContent(damage.front().Line() +
                             (damage.size() > 1 ? " (and " + std::to_string(damage.size() - 1) +
                                                      " more: vgtool check lists them)"
                                                : ""));

    TableReader catalog(database, database.CatalogTable());
    TableReader pageInfo(database, database.PageInfoTable());
    std::int64_t systemPage = 0;
    catalog.ReadCell(systemPage, kCatalogPageRow, database.CatalogTable());
    std::vector<TableModel*> tables;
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
            PageModel& page = handbook.pages.emplace_back();
            std::int64_t kind = 0;
            pageInfo.ReadCell(page.title, kPageInfoTitle, static_cast<int>(pageRow) - 1);
            pageInfo.ReadCell(kind, kPageInfoKind, static_cast<int>(pageRow) - 1);
            page.kind = static_cast<int>(kind);
        }
        TableModel& table = handbook.pages.back().tables.emplace_back();
        catalog.ReadCell(table.name, kCatalogName, t);
        catalog.ReadCell(table.labels, kCatalogLabels, t);
        catalog.ReadCell(role, kCatalogRole, t);
        table.role = static_cast<int>(role);
        RawTable raw(database, t);
        table.columns = raw.Columns();
        table.rows = raw.Rows();
    }
    for (PageModel& page : handbook.pages)
        for (TableModel& table : page.tables) tables.push_back(&table);
    if (static_cast<int>(tables.size()) + 4 != database.TableCount())
        throw std::runtime_error(
            "the last page holds tables other than the four that packing generates");
    ReadUniqueIds(database, tables);

    const std::string store = std::string("the image store ") + kImageStoreIndexName + " / " +
                              kImageStoreDataName + " in " + directory.string();
    std::optional<RecordStoreReader> images =
        RecordStoreReader::Open(directory / kImageStoreIndexName, directory / kImageStoreDataName);
    if (!images) throw DamagedContent(store + " is missing or unreadable");
    // A handbook without figures has an empty store; an empty store beside figure pages that
    // name figures has lost them.
    if (images->RecordCount() == 0) {
        std::size_t named = 0;
        for (const PageModel& page : handbook.pages)
            if (page.kind == kFigurePage)
                for (const TableModel& table : page.tables) named += table.rows.size();
        if (named > 0)
            throw DamagedContent(store + " is empty, but the figure pages name " +
                                 std::to_string(named) + (named == 1 ? " figure" : " figures"));
        if (images->DataSize() > 0)
            throw DamagedContent(store + " lists no record, but its data file holds " +
                                 std::to_string(images->DataSize()) + " bytes");
    }
    try {
        handbook.figures = ReadImageStore(*images);
    } catch (const std::runtime_error& error) {
        throw DamagedContent(error.what());
    }
    return handbook;
}

}  // namespace vg
