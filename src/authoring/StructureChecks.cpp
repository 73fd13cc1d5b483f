#include "authoring/StructureChecks.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "authoring/CheckContext.h"
#include "authoring/TextCheck.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"

namespace vg {

namespace {

// The step from one record list entry to the next; the checks read only the 4-byte offset at its
// start.
constexpr std::uint64_t kListEntrySize = 8;
// The fixed part ends with the one-byte column count at offset 11.
constexpr std::uint64_t kDescriptorHeadSize = 12;
// A 1-byte, a 2-byte and a 3-byte number.
constexpr std::uint64_t kColumnDescriptorSize = 6;

// A descriptor of Struct.pdb as it lies in the file.
struct StoredDescriptor {
    // Where the descriptor was actually found, for comparison with the offset the record list
    // gives.
    std::uint64_t position = 0;
    int tableNumber = 0;
    std::uint32_t dataRecord = 0;
    std::uint32_t rowCount = 0;
    std::vector<ColumnDescriptor> columns;
};

std::string Records(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " record" : " records");
}

// Counts records that break one rule and names the first of them, so that a record list damaged
// throughout gives one line, not thousands.
class RuleBreaks {
  public:
    void Add(std::uint64_t record, std::string what) {
        // Counts every break but keeps the text of the first only, so memory stays small however
        // many records are damaged.
        if (count_++ == 0) first_ = "record " + std::to_string(record) + " " + std::move(what);
    }
    void Report(CheckContext& context, const std::string& file, const std::string& rule) const {
        if (count_ == 0) return;
        context.Report(-1, -1, -1,
                       file + ": " + rule + ": " + Records(count_) + ", the first " + first_);
    }

  private:
    std::uint64_t count_ = 0;
    std::string first_;
};

// Where each record of the file begins, from its record list; nothing when the list itself does
// not fit in the file.
std::optional<std::vector<std::uint64_t>> CheckRecordList(CheckContext& context,
                                                          const std::string& name,
                                                          const PdbFile& file,
                                                          std::uint64_t count) {
    // Ten records, for example, put the end of the list 80 bytes after the header. `count` is what
    // the file claims, so it is not to be relied on before the next test.
    const std::uint64_t listEnd = PdbFile::kHeaderSize + kListEntrySize * count;
    if (listEnd > file.Size()) {
        context.Report(-1, -1, -1,
                       name + ": the file is " + std::to_string(file.Size()) +
                           " bytes long, shorter than its record list of " + Records(count) +
                           " (which alone ends at byte " + std::to_string(listEnd) + ")");
        // Leaving here keeps the reads below inside the file and also bounds the vector, since
        // count can then be at most an eighth of the file size.
        return std::nullopt;
    }
    std::vector<std::uint64_t> offsets(count);
    RuleBreaks inside, beyond, descending;
    for (std::uint64_t record = 0; record < count; ++record) {
        offsets[record] = file.U32(PdbFile::kHeaderSize + kListEntrySize * record);
        std::string at = "at byte " + std::to_string(offsets[record]);
        // A record may begin exactly at the end of the list. An offset equal to the file size is
        // accepted as an empty last record, and two equal offsets as an empty record between them.
        // One bad offset can break more than one rule.
        if (offsets[record] < listEnd) inside.Add(record, at);
        if (offsets[record] > file.Size()) beyond.Add(record, at);
        if (record > 0 && offsets[record] < offsets[record - 1])
            descending.Add(record, at + ", before record " + std::to_string(record - 1));
    }
    inside.Report(context, name, "records beginning inside the header or the record list");
    beyond.Report(
        context, name,
        "records beginning past the end of the file (" + std::to_string(file.Size()) + " bytes)");
    descending.Report(context, name, "records beginning before the record listed ahead of them");
    // Without records there is no first offset, so the whole rest of the file counts as bytes that
    // no record holds.
    std::uint64_t firstRecord = count > 0 ? offsets[0] : file.Size();
    // Offsets outside this range were reported above, and the test keeps the unsigned subtraction
    // from wrapping.
    if (firstRecord > listEnd && firstRecord <= file.Size())
        context.Report(-1, -1, -1,
                       name + ": " + std::to_string(firstRecord - listEnd) +
                           " bytes lie between the record list and the first record, which no "
                           "record holds");
    // The offsets are returned even when rules were broken, so users must test each pair before
    // subtracting.
    return offsets;
}

class StructureCheck {
  public:
    explicit StructureCheck(CheckContext& context)
        : context_(context), database_(context.Database()) {}

    void Run() {
        if (auto textOffsets = CheckRecordList(context_, "Strings.pdb", database_.StringsFile(),
                                               static_cast<std::uint64_t>(database_.StringCount())))
            CheckTextLengths(*textOffsets);
        dataOffsets_ = CheckRecordList(context_, "Data.pdb", database_.DataFile(),
                                       database_.DataFile().RecordCount());
        structureOffsets_ = CheckRecordList(context_, "Struct.pdb", database_.StructureFile(),
                                            database_.StructureFile().RecordCount());
        ReadDescriptors();
        CheckDescriptorPlaces();
        CheckTablesHaveOneDescriptor();
        std::map<std::uint32_t, int> tableOfRecord;
        for (int table = 0; table < database_.TableCount(); ++table) {
            const auto& found = descriptorsOf_[table];
            if (!found.empty()) CheckDescriptor(table, *found.front(), tableOfRecord);
            CheckTextNumbers(table);
        }
    }

  private:
    const PdbFile& Structure() const { return database_.StructureFile(); }

    // A text runs to the next one, the last to the end of the file, and its length is read as a
    // 16-bit number: a longer text reads as its length modulo 65536.
    void CheckTextLengths(const std::vector<std::uint64_t>& offsets) {
        const std::uint64_t fileSize = database_.StringsFile().Size();
        RuleBreaks tooLong;
        for (std::size_t text = 0; text < offsets.size(); ++text) {
            const std::uint64_t end = text + 1 < offsets.size() ? offsets[text + 1] : fileSize;
            if (end > offsets[text] && end - offsets[text] > kMaxTextLength)
                tooLong.Add(text,
                            "runs " + std::to_string(end - offsets[text]) + " bytes" +
                                (text + 1 == offsets.size() ? " to the end of the file" : ""));
        }
        tooLong.Report(context_, "Strings.pdb",
                       "texts longer than 65535 bytes, which the reader reads cut to their length "
                       "modulo 65536");
    }

    // The descriptors are read as the reader reads them: back to back from the end of the
    // record list to the end of the file.
    void ReadDescriptors() {
        const PdbFile& file = Structure();
        // The count is widened before the multiplication, so that a large one cannot overflow. If
        // the list runs past the file, the loop does not start and the tail test below stays
        // silent, as CheckRecordList has reported it.
        std::uint64_t position =
            PdbFile::kHeaderSize + kListEntrySize * static_cast<std::uint64_t>(file.RecordCount());
        while (position + kDescriptorHeadSize <= file.Size()) {
            StoredDescriptor descriptor;
            descriptor.position = position;
            descriptor.tableNumber = file.U16(position);
            descriptor.dataRecord = file.U24(position + 5);
            descriptor.rowCount = file.U24(position + 8);
            // The count is one byte, so a descriptor is at most 12 + 6 * 255 = 1542 bytes long;
            // with 3 columns it takes 30.
            std::uint64_t columns = file.U8(position + 11);
            std::uint64_t end = position + kDescriptorHeadSize + kColumnDescriptorSize * columns;
            if (end > file.Size()) {
                Report("Struct.pdb: the descriptor at byte " + std::to_string(position) +
                       " (table " + std::to_string(descriptor.tableNumber) +
                       ") runs past the end of the file");
                // The next descriptor starts where this one ends, so nothing after it can be
                // located. The cut-off descriptor is not stored and will count as missing.
                return;
            }
            for (std::uint64_t at = position + kDescriptorHeadSize; at < end;
                 at += kColumnDescriptorSize)
                descriptor.columns.push_back({file.U8(at), file.U16(at + 1), file.U24(at + 3)});
            descriptors_.push_back(std::move(descriptor));
            position = end;
        }
        // What is left is shorter than the fixed part of a descriptor.
        if (position < file.Size())
            Report("Struct.pdb: " + std::to_string(file.Size() - position) +
                   " bytes after the last descriptor belong to no descriptor");
    }

    void CheckDescriptorPlaces() {
        std::uint64_t records = Structure().RecordCount();
        if (descriptors_.size() != records)
            Report("Struct.pdb holds " + std::to_string(descriptors_.size()) +
                   " descriptors for its " + Records(records));
        // Empty when the record list did not fit in the file; there is then nothing to compare
        // with.
        if (!structureOffsets_) return;
        RuleBreaks misplaced;
        // Compares entry i with the i-th descriptor found, up to the shorter of the two; a
        // difference in number was reported above. One descriptor of the wrong length shifts all
        // those after it, which RuleBreaks sums up in one line.
        for (std::size_t i = 0; i < descriptors_.size() && i < records; ++i)
            if ((*structureOffsets_)[i] != descriptors_[i].position)
                misplaced.Add(i, "at byte " + std::to_string((*structureOffsets_)[i]) +
                                     ", where descriptor " + std::to_string(i) + " lies at byte " +
                                     std::to_string(descriptors_[i].position));
        misplaced.Report(context_, "Struct.pdb",
                         "records listed where their descriptors do not lie");
    }

    void CheckTablesHaveOneDescriptor() {
        // Sized by the catalog, so the table numbers tested below are valid indexes.
        descriptorsOf_.assign(database_.TableCount(), {});
        RuleBreaks strangers;
        for (std::size_t i = 0; i < descriptors_.size(); ++i) {
            int table = descriptors_[i].tableNumber;
            if (table < database_.TableCount())
                descriptorsOf_[table].push_back(&descriptors_[i]);
            else
                strangers.Add(i, "for table " + std::to_string(table));
        }
        strangers.Report(context_, "Struct.pdb",
                         "descriptors of tables the catalog lacks (it has " +
                             std::to_string(database_.TableCount()) + " tables)");
        for (int table = 0; table < database_.TableCount(); ++table) {
            std::size_t count = descriptorsOf_[table].size();
            if (count == 0)
                context_.Report(table, -1, -1,
                                "Struct.pdb holds no descriptor for the table: it reads as having "
                                "no rows and no columns");
            else if (count > 1)
                context_.Report(table, -1, -1,
                                "Struct.pdb holds " + std::to_string(count) +
                                    " descriptors for the table; the reader reads only the first");
        }
    }

    void CheckDescriptor(int table, const StoredDescriptor& descriptor,
                         std::map<std::uint32_t, int>& tableOfRecord) {
        // Both sums are 64 bits wide, so a damaged row count cannot overflow the size worked out
        // from them.
        std::uint64_t rowSize = 0, prefix = 0;
        bool known = true;
        for (std::size_t c = 0; c < descriptor.columns.size(); ++c) {
            const ColumnDescriptor& column = descriptor.columns[c];
            // The low four bits are the type; the prefix flag is tested on the whole byte further
            // down.
            int type = column.typeByte & 0x0F;
            if (CellSize(type) == 0) {
                // The loop goes on so that the other columns and labels are still checked; the
                // flag turns off the size checks, which would be wrong without this column's
                // width.
                known = false;
                context_.Report(table, -1, static_cast<int>(c),
                                "Struct.pdb gives the column the unknown type " +
                                    std::to_string(type) + ": the table reads as having no rows");
            }
            rowSize += CellSize(type);
            // Three bytes per prefixed column, counted once for the data record and not for each
            // row.
            if (column.typeByte & kPrefixFlag) prefix += 3;
            // kNoText means the column has no label and is not an error; valid text numbers end at
            // StringCount() - 1.
            if (column.labelText != kNoText &&
                column.labelText >= static_cast<std::uint32_t>(database_.StringCount()))
                context_.Report(table, -1, static_cast<int>(c),
                                "Struct.pdb names text " + std::to_string(column.labelText) +
                                    " as the column's label, beyond the " +
                                    std::to_string(database_.StringCount()) +
                                    " texts of Strings.pdb");
        }
        if (known && rowSize == 0 && descriptor.rowCount > 0)
            context_.Report(table, -1, -1,
                            "Struct.pdb gives the table " + std::to_string(descriptor.rowCount) +
                                " rows but no columns");

        const PdbFile& data = database_.DataFile();
        if (descriptor.dataRecord >= data.RecordCount()) {
            context_.Report(table, -1, -1,
                            "Struct.pdb names data record " +
                                std::to_string(descriptor.dataRecord) + ", which Data.pdb lacks (" +
                                Records(data.RecordCount()) + ")");
            // The offset lookup below would go past the end of the vector.
            return;
        }
        // emplace keeps the table that came first, so a third table using the record is reported
        // against the first as well.
        if (auto [first, inserted] = tableOfRecord.emplace(descriptor.dataRecord, table); !inserted)
            context_.Report(table, -1, -1,
                            "Struct.pdb gives the table data record " +
                                std::to_string(descriptor.dataRecord) + ", which table " +
                                context_.Table(first->second).name + " (table " +
                                std::to_string(first->second) +
                                ") reads too: one of them shows the other's rows");
        if (!dataOffsets_ || !known || rowSize == 0) return;
        std::uint64_t start = (*dataOffsets_)[descriptor.dataRecord];
        // The record list gives only starts, so a record ends where the next one begins and the
        // last one at the end of the file.
        std::uint64_t end = descriptor.dataRecord + 1 < dataOffsets_->size()
                                ? (*dataOffsets_)[descriptor.dataRecord + 1]
                                : data.Size();
        if (start > end || end > data.Size()) return;  // reported with the record list
        // Four rows of 7 bytes with two prefixed columns need 6 + 4 * 7 = 34 bytes. The record
        // must match exactly, so spare bytes are reported as well as missing ones; the test above
        // has made sure that end - start does not wrap.
        std::uint64_t needed = prefix + rowSize * descriptor.rowCount;
        if (needed != end - start)
            context_.Report(table, -1, -1,
                            "Data.pdb record " + std::to_string(descriptor.dataRecord) + " holds " +
                                std::to_string(end - start) + " bytes, but " +
                                std::to_string(descriptor.rowCount) + " rows of " +
                                std::to_string(rowSize) + " bytes" +
                                (prefix ? " after a prefix of " + std::to_string(prefix) : "") +
                                " need " + std::to_string(needed));
    }

    // A text number beyond the strings' record list reads as an empty text.
    void CheckTextNumbers(int table) {
        const TableReader& reader = context_.Reader(table);
        auto count = static_cast<std::uint32_t>(database_.StringCount());
        for (int column = 0; column < reader.ColumnCount(); ++column) {
            for (int row = 0; row < static_cast<int>(reader.RowCount()); ++row) {
                // Goes through the reader and not the raw bytes, so the cells checked are those
                // that a user of the table gets.
                std::uint32_t text = reader.TextNumber(column, row);
                if (text != kNoText && text >= count) {
                    context_.Report(table, row, column,
                                    "the cell names text " + std::to_string(text) +
                                        ", beyond the " + std::to_string(count) +
                                        " texts of Strings.pdb");
                    break;  // one line per column
                }
            }
        }
    }

    void Report(const std::string& message) { context_.Report(-1, -1, -1, message); }

    CheckContext& context_;
    ContentDatabase& database_;
    // Empty until Run fills it, and still empty afterwards if the record list does not fit in its
    // file.
    std::optional<std::vector<std::uint64_t>> dataOffsets_;
    std::optional<std::vector<std::uint64_t>> structureOffsets_;
    // In file order, filled once by ReadDescriptors.
    std::vector<StoredDescriptor> descriptors_;
    // Indexed by table number, each list in file order, so that front() is the descriptor the
    // reader uses.
    std::vector<std::vector<const StoredDescriptor*>> descriptorsOf_;
};

}  // namespace

void CheckStructure(CheckContext& context) {
    StructureCheck(context).Run();
}

}  // namespace vg
