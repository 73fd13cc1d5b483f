/*
 * Measures how well the content checker notices damaged files. The constructor copies a handbook
 * into a working directory and records three baselines from it: the check's answer, everything a
 * reader can see, and the layout of the tables. Run then produces damaged variants of one file at
 * a time, and Try puts each into one of four classes by comparing it with those baselines. Since
 * all variants share the working directory, each file must be restored before the next one is
 * damaged.
 */
#include "authoring/CorruptionCampaign.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "authoring/CheckContext.h"
#include "authoring/ContentChecker.h"
#include "authoring/FileAccess.h"
#include "authoring/StructureChecks.h"
#include "database/CatalogLayout.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/TableReader.h"
#include "pages/PageDirectory.h"
#include "pages/PageText.h"
#include "text/LinkAddress.h"

namespace vg::test {

namespace {

// A link address has two hexadecimal digits for the table field, so 255 is the highest field a
// link can name.
constexpr int kMaxLinkTableField = 0xFF;
// Limits the descriptions kept, not the count of missed variants.
constexpr std::size_t kMissedShown = 10;

// The stream is a temporary, so it is closed when the statement ends and the bytes are in place
// before a database opens the file.
void Overwrite(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What check says about the files' structure alone, which is quick to find out.
std::vector<ContentProblem> StructureProblems(ContentDatabase& database,
                                              const std::filesystem::path& directory) {
    std::vector<ContentProblem> problems;
    // The context is given the list that is returned below, and the structure checks report
    // through it.
    CheckContext context(database, directory, problems);
    CheckStructure(context);
    return problems;
}

// Every cell of every table as the reader reads it, and every page a link can show.
std::string CellsAndPages(ContentDatabase& database) {
    std::string out;
    // The row count is written before the cells, so a table that gains or loses rows differs even
    // if its remaining cells are equal.
    for (int table = 0; table < database.TableCount(); ++table) {
        TableReader reader(database, table);
        out += "T" + std::to_string(table) + ":" + std::to_string(reader.RowCount()) + "\n";
        for (int row = 0; row < static_cast<int>(reader.RowCount()); ++row) {
            for (int column = 0; column < reader.ColumnCount(); ++column) {
                // Only one of the two is filled, depending on the column type; the other keeps its
                // default and is printed all the same.
                std::string text;
                std::int64_t number = 0;
                if (reader.ColumnType(column) == kText)
                    reader.ReadCell(text, column, row);
                else
                    reader.ReadCell(number, column, row);
                out += text + "|" + std::to_string(number) + "\t";
            }
            out += "\n";
        }
    }
    PageDirectory pages;
    // Built from the database under test, so damage to the tables that describe pages shows up in
    // the composed pages too.
    pages.Build(database);
    // The link field is the table number plus one, so the last table that can be linked to is 254,
    // as field 255.
    for (int table = 0; table < database.TableCount() && table < kMaxLinkTableField; ++table) {
        int rows = static_cast<int>(TableReader(database, table).RowCount());
        // Record 0 addresses the page as a whole and records count from 1, hence the range
        // includes both 0 and the row count.
        for (int record = 0; record <= rows; ++record) {
            auto page = ComposeLinkedPage(database, pages, MakeLinkAddress(table + 1, record));
            // A link without a page still leaves a mark, so a page that appears or vanishes
            // changes the text.
            out += page ? page->title + "\n" + page->html + "\n" : "-\n";
        }
    }
    return out;
}

// What places the tables, their rows and their cells: the counts, each table's descriptor as
// read and where its rows lie, and the catalog's columns that tie tables to pages. Texts and
// cell values are not part of it.
std::string Shape(ContentDatabase& database) {
    std::string out =
        std::to_string(database.TableCount()) + " " + std::to_string(database.StringCount()) + "\n";
    for (int table = 0; table < database.TableCount(); ++table) {
        TableReader reader(database, table);
        TableDescriptor descriptor = database.ReadTableDescriptor(table);
        // Compares the resolved offset of the rows rather than the record number in the
        // descriptor.
        out += std::to_string(reader.RowCount()) + " " +
               std::to_string(database.DataRecordOffset(descriptor.dataRecord)) + " :";
        // The mask 0x4F keeps bits 0 to 3 and bit 6 of the type byte. A change confined to bits 4,
        // 5 or 7 does not count as a change of shape.
        for (int column = 0; column < reader.ColumnCount(); ++column)
            out += " " + std::to_string(reader.ColumnTypeByte(column) & 0x4F);
        out += "\n";
    }
    TableReader catalog(database, database.CatalogTable());
    for (int row = 0; row < static_cast<int>(catalog.RowCount()); ++row) {
        for (int column :
             {kCatalogPageRow, kCatalogTableField, kCatalogLevel, kCatalogColumnCount}) {
            std::int64_t value = 0;
            catalog.ReadCell(value, column, row);
            out += std::to_string(value) + " ";
        }
        out += "\n";
    }
    return out + std::to_string(TableReader(database, database.PageInfoTable()).RowCount());
}

}  // namespace

struct CorruptionCampaign::Reading {
    std::string problems;  // empty: nothing to check, the files are missing or foreign
    bool usable = false;
    ContentDatabase database;
};

// The count of missed variants may exceed the lines listed below it, because only the first few
// are described.
std::string CampaignFigures::Summary() const {
    std::string out = std::to_string(variants) + " variants: " + std::to_string(reported) +
                      " reported, " + std::to_string(harmless) + " harmless, " +
                      std::to_string(contentOnly) + " content only, " + std::to_string(missed) +
                      " missed";
    for (const std::string& variant : missedVariants) out += "\n  missed: " + variant;
    return out;
}

CorruptionCampaign::CorruptionCampaign(const std::filesystem::path& content) {
    // All five files are copied where present, but only those ending in ".pdb" are remembered for
    // damaging. names_ and originals_ are filled together and share their indexes.
    for (const char* name :
         {"Struct.pdb", "Data.pdb", "Strings.pdb", "VantrelGuide.vsi", "VantrelGuide.vsd"}) {
        if (auto bytes = ReadWholeFile(content / name)) Overwrite(work_ / name, *bytes);
        if (std::string(name).ends_with(".pdb")) {
            names_.push_back(name);
            originals_.push_back(ReadWholeFile(content / name).value_or(""));
        }
    }
    ContentDatabase database;
    database.OpenDatabase(work_.Path());
    // Content problems in the undamaged handbook are allowed, as variants are compared with this
    // text. Structural ones are refused below, because Try counts any structural problem as caused
    // by the damage.
    for (const ContentProblem& problem : CheckContent(database, work_.Path()))
        baselineProblems_ += problem.Line() + "\n";
    if (!StructureProblems(database, work_.Path()).empty())
        throw std::invalid_argument("the undamaged handbook in " + content.string() +
                                    " already has damaged content files");
    baselineCells_ = CellsAndPages(database);
    baselineShape_ = Shape(database);
}

// Runs the cheapest test first and stops at the first that decides. The damaged file is left in
// place: the next variant overwrites it entirely, and Run restores it at the end.
void CorruptionCampaign::Try(const std::string& file, const std::string& bytes,
                             const std::string& what, CampaignFigures& figures) {
    ++figures.variants;
    Overwrite(work_ / file, bytes);
    // Opened anew for each variant, so nothing read from an earlier one can hide the damage.
    ContentDatabase database;
    database.OpenDatabase(work_.Path());
    // Any line about the structure is a line the undamaged handbook's check did not give.
    bool reported = !database.IsValid() || !StructureProblems(database, work_.Path()).empty();
    if (!reported) {
        std::string problems;
        for (const ContentProblem& problem : CheckContent(database, work_.Path()))
            problems += problem.Line() + "\n";
        // Any difference counts as reported, including lines that have disappeared.
        reported = problems != baselineProblems_;
    }
    if (reported) {
        ++figures.reported;
    } else if (CellsAndPages(database) == baselineCells_) {
        ++figures.harmless;
    } else if (Shape(database) == baselineShape_) {
        // Tested after the reader's view, so a variant with a changed layout but identical cells
        // and pages still counts as harmless.
        ++figures.contentOnly;
    } else {
        ++figures.missed;
        if (figures.missedVariants.size() < kMissedShown)
            figures.missedVariants.push_back(file + ": " + what);
    }
}

CampaignFigures CorruptionCampaign::Run(int randomFlips, std::uint32_t seed) {
    CampaignFigures figures;
    // Works on a copy, so the original stays intact. Bit 13, for example, is bit 5 of byte 1,
    // flipped with the mask 0x20.
    auto flip = [](std::string bytes, std::size_t bit) {
        bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
        return bytes;
    };
    // One generator serves all files in turn. The same seed, flip count and files repeat the same
    // variants.
    std::mt19937 random(seed);
    for (std::size_t f = 0; f < names_.size(); ++f) {
        const std::string& original = originals_[f];
        // Every bit is tried here, so the number of variants grows with the file: 100 bytes give
        // 800 flips and, below, 100 cuts.
        if (names_[f] == "Struct.pdb")
            for (std::size_t bit = 0; bit < 8 * original.size(); ++bit)
                Try(names_[f], flip(original, bit),
                    "bit " + std::to_string(bit % 8) + " of byte " + std::to_string(bit / 8) +
                        " flipped",
                    figures);
        // Starts with an empty file and stops one byte short of the full length, which would be no
        // damage.
        for (std::size_t length = 0; length < original.size(); ++length)
            Try(names_[f], original.substr(0, length),
                "cut to " + std::to_string(length) + " bytes", figures);
        if (names_[f] != "Struct.pdb")
            for (int i = 0; i < randomFlips; ++i) {
                // Places are drawn independently, so a bit can come up twice and is then counted
                // twice.
                std::size_t bit = random() % (8 * original.size());
                Try(names_[f], flip(original, bit),
                    "bit " + std::to_string(bit % 8) + " of byte " + std::to_string(bit / 8) +
                        " flipped",
                    figures);
            }
        // Puts the undamaged bytes back, so that the next file's variants contain one fault and
        // not two.
        Overwrite(work_ / names_[f], original);
    }
    return figures;
}

}  // namespace vg::test
