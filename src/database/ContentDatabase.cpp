#include "database/ContentDatabase.h"

#include <algorithm>
#include <span>

#include "database/CatalogLayout.h"
#include "database/ColumnType.h"
#include "database/HalvingSearch.h"
#include "database/TableCursor.h"

namespace vg {

namespace {
// The header's record count is 16-bit. A store of more texts keeps the count modulo 65 536 in
// its header and its full record list, which ends where the first record begins.
int StoredRecordCount(const PdbFile& file) {
    // With 70000 texts the header says 4464. The list of 8-byte entries before the first record
    // then gives 70000, and the difference of 65536 confirms it. Any other surplus, such as
    // padding after the list, leaves the header's count in force.
    std::uint32_t count = file.RecordCount();
    std::uint32_t firstRecord = file.U32(PdbFile::kHeaderSize);
    if (firstRecord < PdbFile::kHeaderSize || firstRecord > file.Size())
        return static_cast<int>(count);
    std::uint32_t listed = (firstRecord - PdbFile::kHeaderSize) / 8;
    // Text numbers are 3 bytes wide and 0xFFFFFF means no text, so a longer list could not be
    // addressed.
    if (listed > count && listed <= 0xFFFFFF && (listed - count) % 0x10000 == 0)
        return static_cast<int>(listed);
    return static_cast<int>(count);
}
}  // namespace

// Both are defined here because the header only forward-declares TableReader, and unique_ptr needs
// the complete type to destroy one.
ContentDatabase::ContentDatabase() = default;
ContentDatabase::~ContentDatabase() {
    CloseDatabase();
}

void ContentDatabase::OpenDatabase(const std::filesystem::path& directory) {
    CloseDatabase();
    structure_.Open(directory / "Struct.pdb");
    data_.Open(directory / "Data.pdb");
    strings_.Open(directory / "Strings.pdb");
    stringCount_ = StoredRecordCount(strings_);
    tableCount_ = structure_.RecordCount();
    pageInfo_ = std::make_unique<TableReader>(*this, PageInfoTable());
    catalog_ = std::make_unique<TableReader>(*this, CatalogTable());
    // The two look-ups read many small neighbouring cells of the catalog.
    const Walk walk(*this);
    linkToUidTable_ = FindTable(kLinkToUidTableName);
    uidToLinkTable_ = FindTable(kUidToLinkTableName);
    if (linkToUidTable_ >= 0 && uidToLinkTable_ >= 0) {
        linkToUid_ = std::make_unique<TableReader>(*this, linkToUidTable_);
        uidToLink_ = std::make_unique<TableReader>(*this, uidToLinkTable_);
    }
}

void ContentDatabase::CloseDatabase() {
    // The readers refer to this database, so they go before the files they read from.
    uidToLink_.reset();
    linkToUid_.reset();
    catalog_.reset();
    pageInfo_.reset();
    structure_.Close();
    data_.Close();
    strings_.Close();
    stringCount_ = 0;
    tableCount_ = 0;
    linkToUidTable_ = uidToLinkTable_ = -1;
    // An id remembered from one database must not answer for the next one opened. The cell-read
    // counter is left running across opens.
    uidCache_ = {};
}

ContentDatabase::Walk::Walk(const ContentDatabase& database) : database_(database) {
    for (const PdbFile* file : {&database_.structure_, &database_.data_, &database_.strings_})
        file->BeginWalk();
}

ContentDatabase::Walk::~Walk() {
    for (const PdbFile* file : {&database_.structure_, &database_.data_, &database_.strings_})
        file->EndWalk();
}

std::string ContentDatabase::ReadDatabaseName() const {
    if (!structure_.IsOpen() || !data_.IsOpen() || !strings_.IsOpen()) return {};
    std::string field = data_.Bytes(0, 32);
    return field.substr(0, field.find('\0'));
}

TableDescriptor ContentDatabase::ReadTableDescriptor(int table) const {
    TableDescriptor descriptor;
    descriptor.tableNumber = table;
    // The descriptors follow the record list back to back; the list itself is not used. Each
    // step reads one descriptor's fixed part; bytes past the end of the file read as zero.
    std::uint64_t position = PdbFile::kHeaderSize + 8ull * static_cast<std::uint16_t>(tableCount_);
    while (position + 2 <= structure_.Size()) {
        unsigned char head[12] = {};
        structure_.Read(position, std::span(reinterpret_cast<char*>(head), sizeof head));
        int columnCount = head[11];
        if ((head[0] << 8 | head[1]) == static_cast<std::uint16_t>(table)) {
            descriptor.dataRecord = BigEndianNumber(head + 5, 3);
            descriptor.rowCount = BigEndianNumber(head + 8, 3);
            std::vector<unsigned char> columns(6 * static_cast<std::size_t>(columnCount));
            structure_.Read(position + 12,
                            std::span(reinterpret_cast<char*>(columns.data()), columns.size()));
            descriptor.columns.resize(columnCount);
            for (int c = 0; c < columnCount; ++c) {
                const unsigned char* column = columns.data() + 6 * c;
                descriptor.columns[c] = {column[0],
                                         static_cast<std::uint16_t>(BigEndianNumber(column + 1, 2)),
                                         BigEndianNumber(column + 3, 3)};
            }
            return descriptor;
        }
        position += 12 + 6ull * columnCount;
    }
    return descriptor;
}

std::uint32_t ContentDatabase::DataRecordOffset(std::uint32_t record) const {
    return data_.RecordOffset(record);
}

std::uint64_t ContentDatabase::ReadRawCell(std::uint64_t rowsOffset, std::uint32_t row,
                                           std::uint32_t cellOffset, int size,
                                           std::uint32_t rowSize) const {
    ++cellReads_;
    std::uint64_t position = rowsOffset + static_cast<std::uint64_t>(row) * rowSize + cellOffset;
    if (size <= 0 || size > 4) return 0;
    // Bytes past the end of the file read as zero, as PdbFile's own reads do.
    unsigned char bytes[4] = {};
    data_.Read(position, std::span(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(size)));
    return BigEndianNumber(bytes, size);
}

std::uint32_t ContentDatabase::ReadTextNumber(std::uint64_t rowsOffset, std::uint32_t row,
                                              std::uint32_t cellOffset,
                                              std::uint32_t rowSize) const {
    return static_cast<std::uint32_t>(ReadRawCell(rowsOffset, row, cellOffset, 3, rowSize));
}

ContentDatabase::TextPlace ContentDatabase::FindText(std::uint32_t text) const {
    // A text number beyond the record list names no text (the list would otherwise be read
    // from the texts themselves).
    if (text == kNoText || text >= static_cast<std::uint32_t>(stringCount_)) return {};
    // The text's entry and the next one's offset, in one read. A file cut short since it was
    // opened may no longer hold them, and then holds no such text.
    const bool last = text + 1 == static_cast<std::uint32_t>(stringCount_);
    unsigned char entry[12] = {};
    std::size_t got = strings_.Read(PdbFile::kHeaderSize + 8ull * text,
                                    std::span(reinterpret_cast<char*>(entry), last ? 4 : 12));
    if (got < (last ? 4u : 12u)) return {};
    std::uint32_t offset = BigEndianNumber(entry, 4);
    std::uint64_t end = last ? strings_.Size() : BigEndianNumber(entry + 8, 4);
    // Lengths are 16-bit: a longer text is cut to its length modulo 65 536. A text that runs
    // past the end of the file ends there.
    std::uint64_t length = static_cast<std::uint16_t>(end - offset);
    std::uint64_t inFile = offset < strings_.Size() ? strings_.Size() - offset : 0;
    return {offset, static_cast<std::uint16_t>(std::min(length, inFile))};
}

std::string ContentDatabase::ReadText(std::uint32_t text) const {
    TextPlace place = FindText(text);
    return strings_.Bytes(place.offset, place.length);
}

std::uint16_t ContentDatabase::TextLength(std::uint32_t text) const {
    return FindText(text).length;
}

// --- Catalog, pages and unique ids ---

int ContentDatabase::FindTable(std::string_view name) {
    if (!catalog_) return -1;
    TableCursor walk(*catalog_);
    for (int row = walk.FirstRow(); row >= 0; row = walk.NextRow()) {
        if (walk.CompareCell(kCatalogName, row, CellKey(name), kText) == 0) return row;
    }
    return -1;
}

int ContentDatabase::PageRow(int table) {
    if (!catalog_) return 0;
    // Stays 0 when the table has no catalog row; callers subtract 1 and so ask for page row -1.
    std::int64_t pageRow = 0;
    catalog_->ReadCell(pageRow, kCatalogPageRow,
                       catalog_->FindRow(CellKey(table + 1), kCatalogTableField));
    return static_cast<int>(pageRow);
}

int ContentDatabase::PageKind(int table) {
    // The page-info table and the catalog, the last two, have no page kind.
    if (table >= tableCount_ - 2 || !pageInfo_) return 0;
    std::int64_t kind = 0;
    pageInfo_->ReadCell(kind, kPageInfoKind, PageRow(table) - 1);
    return static_cast<int>(kind);
}

std::string ContentDatabase::PageTitle(int table) {
    std::string title;
    if (pageInfo_) pageInfo_->ReadCell(title, kPageInfoTitle, PageRow(table) - 1);
    return title;
}

int ContentDatabase::PageTitleLength(int table) {
    return pageInfo_ ? pageInfo_->CellLength(kPageInfoTitle, PageRow(table) - 1) : 0;
}

int ContentDatabase::MaxPageTitleLength() const {
    return pageInfo_ ? pageInfo_->ColumnWidth(kPageInfoTitle) : 0;
}

int ContentDatabase::PageOfTable(int table) {
    return PageRow(table) - 1;
}

int ContentDatabase::FirstTableOfKind(int kind) {
    if (!pageInfo_) return -1;
    for (std::uint32_t row = 0; row < pageInfo_->RowCount(); ++row) {
        std::int64_t rowKind = 0;
        pageInfo_->ReadCell(rowKind, kPageInfoKind, static_cast<int>(row));
        // Only the first page of the kind is considered. Catalog page numbers are 1-based, hence
        // row + 1, and the catalog row found is again the table number.
        if (rowKind == kind) return catalog_->FindRow(CellKey(row + 1), kCatalogPageRow);
    }
    return -1;
}

// Counts the page's catalog rows up to and including the table's own. For a page with tables 4, 5
// and 6, table 5 has level 2: fields 5 and 6 are counted, and 7 ends the walk.
int ContentDatabase::TableLevel(int table) {
    int pageRow = PageRow(table);
    if (!catalog_) return 0;
    int level = 0;
    TableCursor walk(*catalog_);
    for (int row = walk.SeekRow(CellKey(pageRow), kCatalogPageRow); row >= 0;
         row = walk.NextRow()) {
        std::int64_t field = 0;
        walk.ReadCurrent(field, kCatalogTableField);
        if (field > table + 1) break;
        ++level;
    }
    return level;
}

int ContentDatabase::LevelCount(int table) {
    int pageRow = PageRow(table);
    if (!catalog_) return 0;
    int count = 0;
    TableCursor walk(*catalog_);
    for (int row = walk.SeekRow(CellKey(pageRow), kCatalogPageRow); row >= 0;
         row = walk.NextRow()) {
        std::int64_t rowPage = 0;
        walk.ReadCurrent(rowPage, kCatalogPageRow);
        // The catalog is in page order, so the first row of a later page ends the count.
        if (rowPage > pageRow) break;
        ++count;
    }
    return count;
}

std::string ContentDatabase::TableLabel(int table, int k) {
    if (k < 0 || !catalog_) return {};
    std::string labels;
    catalog_->ReadCell(labels, kCatalogLabels, table);
    std::size_t start = 0;
    for (int i = 0; i <= k; ++i) {
        std::size_t bar = labels.find('|', start);
        if (bar == std::string::npos) return {};
        start = bar + 1;
    }
    // For the last label find gives npos; the length is then larger than what remains, and substr
    // stops at the end of the string.
    return labels.substr(start, labels.find('|', start) - start);
}

int ContentDatabase::MaxTableLabelsLength() const {
    return catalog_ ? catalog_->ColumnWidth(kCatalogLabels) : 0;
}

bool ContentDatabase::LinkToUid(std::uint32_t& uid, int tableField, int record) {
    // Table fields are table numbers plus 1, so 0 names no table.
    if (tableField == 0 || !linkToUid_) return false;
    // Repeated requests for the same place skip the search. Only successful look-ups are
    // remembered.
    if (tableField == uidCache_.tableField && record == uidCache_.record) {
        uid = uidCache_.uid;
        return true;
    }
    const TableReader& places = *linkToUid_;
    // Rows are ordered by table field first, so the record decides only between rows of the same
    // table: (5, 9) comes before (6, 1).
    int found = FindFirstRow(static_cast<int>(places.RowCount()), [&](int row) {
        int order = places.CompareCell(kLinkToUidTableField, row, CellKey(tableField), kUInt16);
        return order != 0 ? order
                          : places.CompareCell(kLinkToUidRecord, row, CellKey(record), kUInt16);
    });
    if (found < 0) return false;
    std::int64_t id = 0;
    places.ReadCell(id, kLinkToUidUid, found);
    uid = static_cast<std::uint32_t>(id);
    uidCache_ = {tableField, record, uid};
    return true;
}

// The places are sorted by link, not by id, so the search runs over the index table, whose rows
// are in ascending id order, and each probe reads the id through the place row it names. An index
// cell of 3 leads to place row 2. The outputs are written only on success.
bool ContentDatabase::UidToLink(int& tableField, int& record, std::uint32_t uid) {
    if (!linkToUid_ || !uidToLink_) return false;
    const TableReader& index = *uidToLink_;
    const TableReader& places = *linkToUid_;
    // The place row that index row i points to (-1 when the index cell is unreadable).
    auto placeRow = [&](int indexRow) {
        std::int64_t n = 0;
        index.ReadCell(n, kUidToLinkRow, indexRow);
        return static_cast<int>(n) - 1;
    };
    int found = FindFirstRow(static_cast<int>(index.RowCount()), [&](int indexRow) {
        return places.CompareCell(kLinkToUidUid, placeRow(indexRow), CellKey(uid), kUInt32);
    });
    // A damaged index row that points at no place compares as an id of 0.
    int row = found < 0 ? -1 : placeRow(found);
    // Checked before reading, so an index row naming a place outside the table gives false.
    if (row < 0 || static_cast<std::uint32_t>(row) >= places.RowCount()) return false;
    std::int64_t field = 0, number = 0;
    places.ReadCell(field, kLinkToUidTableField, row);
    places.ReadCell(number, kLinkToUidRecord, row);
    tableField = static_cast<int>(field);
    record = static_cast<int>(number);
    return true;
}

}  // namespace vg
