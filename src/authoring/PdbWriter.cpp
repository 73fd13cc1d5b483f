#include "authoring/PdbWriter.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "database/CatalogLayout.h"
#include "database/ColumnType.h"

namespace vg {

namespace {

constexpr std::uint32_t kMaxTexts = 0xFFFFFE;  // 0xFFFFFF means "no text"
// The descriptor stores the row count in three bytes, so this is the largest count it can hold.
constexpr std::uint32_t kMaxRows = 0xFFFFFF;

// Appends the low bytes of value, high byte first: 0x1234 in 2 bytes gives 12 34, and 5 in 3 bytes
// gives 00 00 05. Higher bits are dropped silently, so callers check ranges beforehand or mask on
// purpose.
void PutBE(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Every text of the handbook, stored once. The texts stay where the handbook and the generated
// tables hold them; the pool only views them.
class StringPool {
  public:
    std::uint32_t Add(std::string_view text) {
        auto [it, inserted] = numbers_.try_emplace(text, static_cast<std::uint32_t>(texts_.size()));
        if (inserted) {
            if (texts_.size() >= kMaxTexts) throw std::invalid_argument("too many distinct texts");
            texts_.push_back(text);
        }
        return it->second;
    }
    const std::vector<std::string_view>& Texts() const { return texts_; }

  private:
    std::unordered_map<std::string_view, std::uint32_t> numbers_;
    std::vector<std::string_view> texts_;
};

// A PDB container laid out: the 78-byte header and the record list, then the records back to
// back, each viewing bytes held elsewhere.
struct Container {
    std::string head;
    std::vector<std::string_view> records;

    std::vector<std::string_view> Parts() const {
        std::vector<std::string_view> parts = {head};
        parts.insert(parts.end(), records.begin(), records.end());
        return parts;
    }
};

Container LayOutContainer(const std::string& name, const char* type,
                          std::vector<std::string_view> records) {
    std::string out(name.substr(0, 31));
    out.resize(32, '\0');
    out.append(28, '\0');  // attributes, version, dates, modification number, info blocks
    out.append(type, 4);
    out.append("VGui", 4);
    out.append(8, '\0');  // unique-id seed, next record list
    // The count field is 16-bit; larger stores keep their full list and readers take the
    // count from where the first record begins.
    PutBE(out, records.size() & 0xFFFF, 2);
    std::uint64_t offset = out.size() + 8 * records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (offset > 0xFFFFFFFFu) throw std::invalid_argument("content file larger than 4 GiB");
        PutBE(out, offset, 4);
        out.push_back('\0');
        PutBE(out, i & 0xFFFFFF, 3);
        offset += records[i].size();
    }
    return {std::move(out), std::move(records)};
}

// Names a cell for error messages; row and column count from 0, unlike the 1-based numbers stored
// in the generated tables.
std::string Where(const TableModel& table, std::size_t row, std::size_t column) {
    return "table " + table.name + " row " + std::to_string(row) + " column " +
           std::to_string(column);
}

// A column of a generated table, at the place its layout gives it.
struct PlacedColumn {
    // Zero-based index, which must be below the columnCount given to GeneratedTable because it is
    // used there unchecked.
    int column;
    ColumnModel model;
};

// A generated table whose label list names its columns in order.
TableModel GeneratedTable(const char* name, int columnCount,
                          std::initializer_list<PlacedColumn> columns) {
    TableModel table;
    table.name = name;
    table.columns.resize(columnCount);
    // Placement goes by index, not by list order, so the layout constants alone decide the column
    // order. Labels are then joined in final order: "Page" in column 0 and "Title" in column 1
    // give "|Page|Title".
    for (const PlacedColumn& placed : columns) table.columns[placed.column] = placed.model;
    for (const ColumnModel& column : table.columns) table.labels += "|" + column.label;
    return table;
}

// Adds a row as wide as the table, so the columns must be set first. The returned reference is
// valid only until the next row is added, as the row vector may reallocate.
std::vector<CellValue>& NewRow(TableModel& table) {
    return table.rows.emplace_back(table.columns.size());
}

}  // namespace

class PdbWriter::Layout {
  public:
    explicit Layout(const HandbookModel& handbook) : handbook_(handbook) {
        CollectTables();
        for (std::size_t t = 0; t < tables_.size(); ++t) {
            auto [descriptor, rows] = EncodeTable(static_cast<int>(t), *tables_[t].model);
            descriptors_.push_back(std::move(descriptor));
            rows_.push_back(std::move(rows));
        }
        structure_ = LayOutContainer("VantrelGuide Structure", "STRC",
                                     {descriptors_.begin(), descriptors_.end()});
        data_ = LayOutContainer(handbook_.name, "DATA", {rows_.begin(), rows_.end()});
        strings_ = LayOutContainer("VantrelGuide Strings", "STRS", pool_.Texts());
    }

    std::vector<OutputFile> Files() const {
        return {{"Struct.pdb", structure_.Parts()},
                {"Data.pdb", data_.Parts()},
                {"Strings.pdb", strings_.Parts()}};
    }

  private:
    struct PlacedTable {
        const TableModel* model;
        int pageRow;  // 1-based
        // 1-based position of the table within its page; it restarts on each page.
        int level;
    };

    // Fixes the order of the tables, and with it every table number. The system page takes the row
    // after the last handbook page: with 5 pages it is row 6.
    void CollectTables() {
        int pageRow = 0;
        for (const PageModel& page : handbook_.pages) {
            ++pageRow;
            int level = 0;
            for (const TableModel& table : page.tables)
                tables_.push_back({&table, pageRow, ++level});
        }
        // The system page: unique-id tables, page-info table, catalog.
        ++pageRow;
        // Runs before the generated tables are appended, so it scans the handbook's tables only.
        BuildUidTables();
        // Addresses of members are stored, so the page-info and catalog tables can be listed while
        // still empty and filled in place afterwards.
        tables_.push_back({&linkToUid_, pageRow, 1});
        tables_.push_back({&uidToLink_, pageRow, 2});
        tables_.push_back({&pageInfo_, pageRow, 3});
        tables_.push_back({&catalog_, pageRow, 4});
        // Table numbers are written to 16-bit columns counting from 1, so 65535 tables is the
        // limit.
        if (tables_.size() > 0xFFFF) throw std::invalid_argument("too many tables");
        BuildPageInfo(pageRow);
        // Comes last because it copies the name, role, column count and labels of every listed
        // table, which must be final by then.
        BuildCatalog();
    }

    // Builds two linked tables: the first lists places in table and record order with their ids,
    // the second lists row numbers of the first in order of unique id. A lookup from either side
    // can thus rely on sorted rows.
    void BuildUidTables() {
        // (table field, record, unique id), sorted by place.
        std::vector<std::tuple<int, int, std::uint32_t>> places;
        for (std::size_t t = 0; t < tables_.size(); ++t)
            for (const UidModel& uid : tables_[t].model->uids)
                places.emplace_back(static_cast<int>(t) + 1, uid.record, uid.uid);
        // Tuples compare by table field, then record, so two ids for one place end up adjacent and
        // comparing neighbours finds them.
        std::sort(places.begin(), places.end());
        for (std::size_t i = 1; i < places.size(); ++i)
            if (std::get<0>(places[i]) == std::get<0>(places[i - 1]) &&
                std::get<1>(places[i]) == std::get<1>(places[i - 1]))
                throw std::invalid_argument("two unique ids for one place of table " +
                                            tables_[std::get<0>(places[i]) - 1].model->name);
        // Row numbers from 1 up to the number of places must fit the 16-bit key columns of both
        // tables.
        if (places.size() > 0xFFFF) throw std::invalid_argument("more than 65535 unique ids");

        linkToUid_ = GeneratedTable(kGeneratedTableNames[0], kLinkToUidColumns,
                                    {{kLinkToUidKey, {"Row", kUInt16, false, true}},
                                     {kLinkToUidTableField, {"Table", kUInt16}},
                                     {kLinkToUidRecord, {"Record", kUInt16}},
                                     {kLinkToUidUid, {"Id", kUInt32}}});
        std::vector<std::size_t> byUid(places.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            auto [field, record, uid] = places[i];
            std::vector<CellValue>& row = NewRow(linkToUid_);
            row[kLinkToUidKey] = std::int64_t(i + 1);
            row[kLinkToUidTableField] = std::int64_t(field);
            row[kLinkToUidRecord] = std::int64_t(record);
            row[kLinkToUidUid] = std::int64_t(uid);
            byUid[i] = i;
        }
        // Sorts indexes rather than places, because linkToUid_ rows already follow the order of
        // places and their numbers must stay valid. Equal ids become neighbours for the check
        // below.
        std::stable_sort(byUid.begin(), byUid.end(), [&](std::size_t a, std::size_t b) {
            return std::get<2>(places[a]) < std::get<2>(places[b]);
        });
        for (std::size_t i = 1; i < byUid.size(); ++i)
            if (std::get<2>(places[byUid[i]]) == std::get<2>(places[byUid[i - 1]]))
                throw std::invalid_argument("unique id " +
                                            std::to_string(std::get<2>(places[byUid[i]])) +
                                            " is given to two places");
        uidToLink_ = GeneratedTable(
            kGeneratedTableNames[1], kUidToLinkColumns,
            {{kUidToLinkKey, {"Index", kUInt16, false, true}}, {kUidToLinkRow, {"Row", kUInt16}}});
        for (std::size_t i = 0; i < byUid.size(); ++i) {
            std::vector<CellValue>& row = NewRow(uidToLink_);
            row[kUidToLinkKey] = std::int64_t(i + 1);
            // Example: places (1,4,900), (1,7,300), (2,1,500) are rows 1, 2, 3 of the first table.
            // By id the order is 300, 500, 900, so the rows stored here are 2, 3, 1.
            row[kUidToLinkRow] = std::int64_t(byUid[i] + 1);
        }
    }

    void BuildPageInfo(int systemPageRow) {
        pageInfo_ = GeneratedTable(kGeneratedTableNames[2], kPageInfoColumns,
                                   {{kPageInfoPage, {"Page", kUInt16, false, true}},
                                    {kPageInfoTitle, {"Title", kText}},
                                    {kPageInfoKind, {"Kind", kUInt16}}});
        auto addPage = [&](int pageRow, const std::string& title, int kind) {
            std::vector<CellValue>& row = NewRow(pageInfo_);
            row[kPageInfoPage] = std::int64_t(pageRow);
            row[kPageInfoTitle] = title;
            row[kPageInfoKind] = std::int64_t(kind);
        };
        // Pages are counted from 1 exactly as in CollectTables; the page numbers in the catalog
        // match these rows only while both loops agree.
        int pageRow = 0;
        for (const PageModel& page : handbook_.pages) addPage(++pageRow, page.title, page.kind);
        addPage(systemPageRow, std::string(), 0);
    }

    void BuildCatalog() {
        catalog_ = GeneratedTable(kGeneratedTableNames[3], kCatalogColumns,
                                  {{kCatalogPageRow, {"Page", kUInt16}},
                                   {kCatalogTableField, {"Table", kUInt16, false, true}},
                                   {kCatalogLevel, {"Level", kUInt16}},
                                   {kCatalogRole, {"Role", kUInt16}},
                                   {kCatalogColumnCount, {"Columns", kUInt16}},
                                   {kCatalogName, {"Name", kText}},
                                   {kCatalogLabels, {"Labels", kText}}});
        // The catalog lists itself too: its columns and labels were set just above, and adding
        // rows does not alter them.
        for (std::size_t t = 0; t < tables_.size(); ++t) {
            const PlacedTable& placed = tables_[t];
            std::vector<CellValue>& row = NewRow(catalog_);
            row[kCatalogPageRow] = std::int64_t(placed.pageRow);
            // Same 1-based table field as in the unique-id tables, one more than the number
            // EncodeTable writes in the descriptor.
            row[kCatalogTableField] = std::int64_t(t + 1);
            row[kCatalogLevel] = std::int64_t(placed.level);
            row[kCatalogRole] = std::int64_t(placed.model->role);
            row[kCatalogColumnCount] = std::int64_t(placed.model->columns.size());
            row[kCatalogName] = placed.model->name;
            row[kCatalogLabels] = placed.model->labels;
        }
    }

    std::pair<std::string, std::string> EncodeTable(int number, const TableModel& table) {
        if (table.columns.size() > 255)
            throw std::invalid_argument("table " + table.name + " has over 255 columns");
        if (table.rows.size() > kMaxRows)
            throw std::invalid_argument("table " + table.name + " has too many rows");
        std::vector<std::uint32_t> maxLength(table.columns.size(), 0);
        std::string rows;
        int prefixCount = 0;
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            int type = table.columns[c].type;
            if (CellSize(type) == 0)
                throw std::invalid_argument("table " + table.name + " column " + std::to_string(c) +
                                            ": unknown type " + std::to_string(type));
            if (type != kText) maxLength[c] = CellSize(type);
            if (table.columns[c].prefixed) ++prefixCount;
        }
        rows.append(3 * prefixCount, '\0');
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const auto& row = table.rows[r];
            if (row.size() != table.columns.size())
                throw std::invalid_argument(Where(table, r, row.size()) + ": the row has " +
                                            std::to_string(row.size()) + " cells for " +
                                            std::to_string(table.columns.size()) + " columns");
            for (std::size_t c = 0; c < row.size(); ++c) {
                int type = table.columns[c].type;
                if (type == kText) {
                    if (std::holds_alternative<NoText>(row[c])) {
                        PutBE(rows, kNoText, 3);
                    } else if (const auto* text = std::get_if<std::string>(&row[c])) {
                        if (text->size() > 0xFFFF)
                            throw std::invalid_argument(Where(table, r, c) +
                                                        ": text longer than 65535 bytes");
                        maxLength[c] = std::max<std::uint32_t>(maxLength[c], text->size());
                        PutBE(rows, pool_.Add(*text), 3);
                    } else {
                        throw std::invalid_argument(Where(table, r, c) + ": expected Text");
                    }
                } else {
                    const auto* number = std::get_if<std::int64_t>(&row[c]);
                    if (!number || CastToType(*number, type) != *number)
                        throw std::invalid_argument(Where(table, r, c) + ": expected " +
                                                    ColumnTypeName(type));
                    PutBE(rows, static_cast<std::uint64_t>(*number), CellSize(type));
                }
            }
        }
        std::string descriptor;
        PutBE(descriptor, static_cast<std::uint32_t>(number), 2);
        PutBE(descriptor, 0, 3);
        PutBE(descriptor, static_cast<std::uint32_t>(number), 3);  // one Data.pdb record per table
        PutBE(descriptor, table.rows.size(), 3);
        descriptor.push_back(static_cast<char>(table.columns.size()));
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const ColumnModel& column = table.columns[c];
            int typeByte =
                column.type | (column.prefixed ? kPrefixFlag : 0) | (column.key ? kKeyFlag : 0);
            descriptor.push_back(static_cast<char>(typeByte));
            PutBE(descriptor, std::min<std::uint32_t>(maxLength[c], 0xFFFF), 2);
            PutBE(descriptor, pool_.Add(column.label), 3);
        }
        return {descriptor, rows};
    }

    const HandbookModel& handbook_;
    std::vector<PlacedTable> tables_;
    TableModel linkToUid_, uidToLink_, pageInfo_, catalog_;
    StringPool pool_;
    std::vector<std::string> descriptors_, rows_;
    Container structure_, data_, strings_;
};

PdbWriter::PdbWriter(const HandbookModel& handbook) : layout_(std::make_unique<Layout>(handbook)) {}

PdbWriter::~PdbWriter() = default;

std::vector<OutputFile> PdbWriter::Files() const {
    return layout_->Files();
}

ContentFiles PdbWriter::Build(const HandbookModel& handbook) {
    const PdbWriter writer(handbook);
    std::vector<std::string> joined;
    for (const OutputFile& file : writer.Files()) {
        std::string bytes;
        for (std::string_view part : file.parts) bytes += part;
        joined.push_back(std::move(bytes));
    }
    return {std::move(joined[0]), std::move(joined[1]), std::move(joined[2])};
}

void PdbWriter::Write(const ContentFiles& files, const std::filesystem::path& directory) {
    WriteFilesAtomically(directory, {{"Struct.pdb", {files.structure}},
                                     {"Data.pdb", {files.data}},
                                     {"Strings.pdb", {files.strings}}});
}

}  // namespace vg
