/*
 * Turns a handbook in memory into an editable source tree, built in a temporary directory and
 * renamed into place once it is whole. The writer names the figures first, because page cells
 * refer to them by name, and works out which unique ids must be stated. It then writes the pages
 * in order, with long texts going to their own files as their cells are met, then the figures, and
 * last the main file that lists pages and figures. Table numbers run on across pages, and the
 * fixed ids are looked up by them.
 */
#include "authoring/SourceWriter.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "authoring/HandbookSource.h"
#include "authoring/PictureFile.h"
#include "authoring/SymbolicLinks.h"
#include "authoring/TextCheck.h"
#include "authoring/UniqueIds.h"
#include "database/ColumnType.h"
#include "database/FigureLayout.h"
#include "database/IndexLayout.h"
#include "database/PageKind.h"

namespace vg {

namespace {

using Json = nlohmann::json;

// Texts longer than this, or spanning lines, go into files of their own.
constexpr std::size_t kInlineTextLimit = 200;

// The JSON library throws type_error when a string is not valid UTF-8; `what` names the offending
// item in the message that replaces it.
std::string Dump(const Json& value, const std::string& what) {
    try {
        return value.dump();
    } catch (const Json::type_error&) {
        throw std::runtime_error(what + " is not valid UTF-8 and cannot be written as JSON");
    }
}

// A file-name part made of letters, digits, "_" and "-" only.
std::string Slug(const std::string& name) {
    // Each other byte becomes one "-", so "A/B c" gives "A-B-c". Different names can give the same
    // slug, so callers must make their file names unique by other means.
    std::string slug;
    for (char c : name)
        slug += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '-';
    return slug.empty() ? "table" : slug;
}

// Whether a figure's stored name can be used as its file name in the source.
bool IsSafeFigureName(const std::string& name) {
    std::filesystem::path path(name);
    // The main file is written after the figures, so a figure of that name would be overwritten.
    if (name.empty() || path.is_absolute() || name == kHandbookFileName) return false;
    bool first = true;
    for (const auto& part : path) {
        // A trailing slash shows up as an empty last part. "pages" and "texts" are refused only as
        // the first part, where they would mix with the writer's own directories; "img/pages" is
        // accepted.
        std::string text = part.string();
        if (text.empty() || text == "." || text == ".." ||
            (first && (text == "pages" || text == "texts")))
            return false;
        for (char c : text)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
                return false;
        first = false;
    }
    return true;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only here, so an error may not show before the flush. A
    // failed open or write leaves the stream failed, so this one test covers those as well.
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::map<Place, std::uint32_t> UidsOf(const HandbookModel& handbook) {
    std::map<Place, std::uint32_t> uids;
    // Counts tables across all pages, the same numbering that Write hands to PageJson; the keys of
    // both must agree.
    int table = 0;
    for (const PageModel& page : handbook.pages)
        for (const TableModel& contents : page.tables) {
            for (const UidModel& uid : contents.uids) uids[{table, uid.record}] = uid.uid;
            ++table;
        }
    return uids;
}

// The unique ids an author would have to fix so that derivation gives exactly the handbook's
// ids. Fixing one id can move a derived id that collided with it, so this repeats until nothing
// changes; in the worst case every id ends up fixed.
FixedUids IdsToFix(const HandbookModel& handbook) {
    // Derives the ids with what is fixed so far, compares them with the handbook's and fixes each
    // place that differs. If record 5 should have id 70 and derivation gives 71, 70 is fixed for
    // it. A further round runs only after a place was added, and a place is added at most once, so
    // the loop ends.
    std::map<Place, std::uint32_t> wanted = UidsOf(handbook);
    FixedUids fixed;
    HandbookModel derived = handbook;
    for (bool changed = true; changed;) {
        changed = false;
        try {
            AssignUniqueIds(derived, fixed);
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error(std::string("the handbook's unique ids: ") + error.what());
        }
        std::map<Place, std::uint32_t> got = UidsOf(derived);
        // Takes the places of both sides, because a place where derivation gives an id and the
        // handbook has none is a difference too.
        std::set<Place> places;
        for (const auto& [place, uid] : wanted) places.insert(place);
        for (const auto& [place, uid] : got) places.insert(place);
        for (const Place& place : places) {
            auto want = wanted.find(place);
            auto have = got.find(place);
            // Stays empty when the handbook has no id at this place; the fixed entry then says
            // that there is none, and TableJson writes it as null.
            std::optional<std::uint32_t> value;
            if (want != wanted.end()) value = want->second;
            bool same = want == wanted.end() ? have == got.end()
                                             : have != got.end() && have->second == want->second;
            if (!same && !fixed.contains(place)) {
                fixed[place] = value;
                changed = true;
            }
        }
    }
    return fixed;
}

class SourceWriter {
  public:
    // Keeps a reference to the handbook, which must outlive the writer.
    SourceWriter(const HandbookModel& handbook, std::filesystem::path root)
        : handbook_(handbook), root_(std::move(root)), targets_(LinkTargetsFor(handbook)) {}

    void Write() {
        // Must come before the first PageJson call, because CellJson turns figure numbers into
        // these names.
        NameFigures();
        FixedUids fixed = IdsToFix(handbook_);
        std::vector<std::string> pageFiles;
        int table = 0;
        // Enough digits for the last page number, and at least two, so that the files sort in page
        // order: of 9 pages the seventh is "07", of 120 it is "007".
        int width = std::max<int>(2, std::to_string(handbook_.pages.size()).size());
        for (std::size_t p = 0; p < handbook_.pages.size(); ++p) {
            const PageModel& page = handbook_.pages[p];
            std::string number = std::to_string(p + 1);
            std::string name = "pages/" + std::string(width - number.size(), '0') + number + "-" +
                               Slug(page.tables.empty() ? "page" : page.tables.front().name) +
                               ".json";
            WriteFile(root_ / name, PageJson(page, table, fixed));
            // Advanced only after the page is written, since PageJson needs the number of the
            // page's first table.
            table += static_cast<int>(page.tables.size());
            pageFiles.push_back(name);
        }
        // figureNames_ runs parallel to the handbook's figures, and the main file lists the names
        // in that same order, which the figure numbers count by.
        for (std::size_t f = 0; f < handbook_.figures.size(); ++f)
            WriteFile(root_ / figureNames_[f], handbook_.figures[f].bytes);

        std::string out = "{\n  \"database\": " + Dump(handbook_.name, "the database name") + ",\n";
        if (!figureNames_.empty())
            out += "  \"figures\": [\n" + JoinLines(figureNames_, "    ") + "\n  ],\n";
        out += "  \"pages\": [\n" + JoinLines(pageFiles, "    ") + "\n  ]\n}\n";
        WriteFile(root_ / kHandbookFileName, out);
    }

  private:
    static std::string JoinLines(const std::vector<std::string>& items, const std::string& indent) {
        std::string out;
        // Puts a comma after each item but the last, as JSON allows no trailing comma.
        for (std::size_t i = 0; i < items.size(); ++i)
            out += indent + Json(items[i]).dump() + (i + 1 < items.size() ? ",\n" : "");
        return out;
    }

    void NameFigures() {
        std::set<std::string> used;
        for (std::size_t f = 0; f < handbook_.figures.size(); ++f) {
            std::string name = handbook_.figures[f].name;
            // A name that is unusable or already taken is replaced by one made from the figure's
            // position. For the third figure, a PNG, that is "figures/figure-3.png", or
            // "figures/figure-3-2.png" if an earlier figure has that name. Names of later figures
            // are not looked at; a later one that clashes is renamed in its turn.
            if (!IsSafeFigureName(name) || used.contains(name)) {
                auto info = InspectPicture(handbook_.figures[f].bytes);
                std::string stem = "figures/figure-" + std::to_string(f + 1);
                // Bytes that InspectPicture does not recognise are still written, with the
                // extension ".bin".
                std::string extension = info ? PictureExtension(info->format) : ".bin";
                name = stem + extension;
                for (int n = 2; used.contains(name); ++n)
                    name = stem + "-" + std::to_string(n) + extension;
            }
            used.insert(name);
            figureNames_.push_back(name);
        }
    }

    std::string PageJson(const PageModel& page, int firstTable, const FixedUids& fixed) {
        std::string out = "{\n  \"title\": " + Dump(page.title, "a page title") +
                          ",\n  \"kind\": " + std::to_string(page.kind) + ",\n  \"tables\": [\n";
        // Only the first index page gets table references, so the flag must be read before it is
        // set on the next line.
        bool firstIndexPage = page.kind == kIndexPage && !indexSeen_;
        if (page.kind == kIndexPage) indexSeen_ = true;
        for (std::size_t level = 0; level < page.tables.size(); ++level) {
            const TableModel& table = page.tables[level];
            // The index's target table fields, in its entries and in its places.
            int tableFieldColumn = !firstIndexPage               ? -1
                                   : level == 0                  ? kIndexTarget
                                   : level == kIndexPlacesOffset ? kIndexPlaceTableField
                                                                 : -1;
            int figureColumn = page.kind == kFigurePage ? kFigureRecord : -1;
            out += TableJson(table, firstTable + static_cast<int>(level), fixed, tableFieldColumn,
                             figureColumn);
            out += level + 1 < page.tables.size() ? ",\n" : "\n";
        }
        return out + "  ]\n}\n";
    }

    std::string TableJson(const TableModel& table, int number, const FixedUids& fixed,
                          int tableFieldColumn, int figureColumn) {
        std::string out = "    {\n      \"name\": " + Dump(table.name, "a table name") + ",\n";
        if (!table.labels.empty())
            out += "      \"labels\": " + Dump(table.labels, "a label list") + ",\n";
        if (table.role) out += "      \"role\": " + std::to_string(table.role) + ",\n";
        out += "      \"columns\": [\n";
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const ColumnModel& column = table.columns[c];
            std::string line = "{\"type\": " + Json(ColumnTypeName(column.type)).dump();
            if (!column.label.empty())
                line += ", \"label\": " + Dump(column.label, "a column label");
            if (column.key) line += ", \"key\": true";
            if (column.prefixed) line += ", \"prefixed\": true";
            out += "        " + line + "}" + (c + 1 < table.columns.size() ? ",\n" : "\n");
        }
        out += "      ],\n      \"rows\": [\n";
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            std::string line;
            for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
                // A column of -1 means none: cast to size_t it becomes the largest value, which no
                // column index reaches.
                int reference = c == static_cast<std::size_t>(tableFieldColumn) ? 1
                                : c == static_cast<std::size_t>(figureColumn)   ? 2
                                                                                : 0;
                line += (c ? ", " : "") + CellJson(table, r, c, reference);
            }
            out += "        [" + line + "]" + (r + 1 < table.rows.size() ? ",\n" : "\n");
        }
        out += "      ]";
        std::string uids;
        // Walks the fixed ids of this table alone, which works because places sort by table before
        // record. The result looks like {"4": 70, "9": null}; the record numbers are quoted
        // because JSON keys are strings.
        for (auto it = fixed.lower_bound({number, 0});
             it != fixed.end() && it->first.table == number; ++it)
            uids += (uids.empty() ? "" : ", ") + Json(std::to_string(it->first.record)).dump() +
                    ": " + (it->second ? std::to_string(*it->second) : "null");
        if (!uids.empty()) out += ",\n      \"uids\": {" + uids + "}";
        return out + "\n    }";
    }

    // reference: 0 none, 1 a table field, 2 a figure number.
    std::string CellJson(const TableModel& table, std::size_t row, std::size_t column,
                         int reference) {
        const CellValue& cell = table.rows[row][column];
        if (std::holds_alternative<NoText>(cell)) return "null";
        if (const auto* number = std::get_if<std::int64_t>(&cell)) {
            // The range is tested before the number is narrowed to int. A number outside it, or
            // one that names no known table, falls through and is written as a plain number, so
            // nothing is lost.
            if (reference == 1 && *number > 0 && *number <= 0xFFFF) {
                if (const std::string* name = targets_.NameOf(static_cast<int>(*number)))
                    return "{\"table\": " + Dump(*name, "a table name") + "}";
            }
            // Figure numbers count from 1 and the vector from 0, so figure 3 is figureNames_[2].
            // Zero and numbers past the last figure stay plain numbers.
            if (reference == 2 && *number > 0 &&
                *number <= static_cast<std::int64_t>(figureNames_.size()))
                return "{\"figure\": " + Json(figureNames_[*number - 1]).dump() + "}";
            return std::to_string(*number);
        }
        const std::string& text = std::get<std::string>(cell);
        std::string source = SymbolizeLinks(text, targets_);
        // Judged on the stored text, not on the form with symbolic links. The limit counts bytes:
        // 200 stay in the page and 201 go to a file.
        bool own = text.size() > kInlineTextLimit || text.find('\n') != std::string::npos ||
                   !TextProblem(text).empty();
        if (!own) return Dump(source, "a text");
        // Cells with the same text share one file, named after the first such cell; later cells
        // find the entry and write only the reference.
        auto [known, inserted] = textFiles_.try_emplace(text);
        if (inserted) {
            std::string stem = "texts/" + Slug(table.name) + "-" + std::to_string(row) + "-" +
                               std::to_string(column);
            std::string name = stem + ".html";
            // Tables with the same slug can want the same name: after "texts/Terms-0-1.html" the
            // next file is "texts/Terms-0-1-2.html".
            for (int n = 2; usedTextFiles_.contains(name); ++n)
                name = stem + "-" + std::to_string(n) + ".html";
            usedTextFiles_.insert(name);
            known->second = name;
            // Packing drops one final line feed, which editors like to add.
            WriteFile(root_ / name, source + "\n");
        }
        return "{\"file\": " + Json(known->second).dump() + "}";
    }

    const HandbookModel& handbook_;
    std::filesystem::path root_;
    LinkTargets targets_;
    std::vector<std::string> figureNames_;
    std::map<std::string, std::string> textFiles_;  // text -> its file
    std::set<std::string> usedTextFiles_;
    // Set once a page of the index kind has been written; it makes the result depend on pages
    // being written in order.
    bool indexSeen_ = false;
};

}  // namespace

void WriteHandbookSource(const HandbookModel& handbook, const std::filesystem::path& directory) {
    // Makes the cleanup calls report errors here instead of throwing, so a failed cleanup cannot
    // hide the failure that led to it.
    std::error_code error;
    if (std::filesystem::exists(directory) &&
        (!std::filesystem::is_directory(directory) || !std::filesystem::is_empty(directory)))
        throw std::runtime_error(directory.string() + " exists and is not an empty directory");
    std::filesystem::path temporary = directory;
    // Appends to the name itself, so "book" becomes "book.tmp1234" in the same parent directory,
    // where a rename need not cross file systems.
    temporary += ".tmp" + std::to_string(::getpid());
    // Clears what a run with the same process id may have left behind, so that old files do not
    // end up in the new source.
    std::filesystem::remove_all(temporary, error);
    try {
        SourceWriter(handbook, temporary).Write();
        // Removes the empty target to make way for the rename. It fails on a directory that has
        // been filled since the test above, so those files are not deleted.
        if (std::filesystem::exists(directory)) std::filesystem::remove(directory);
        std::filesystem::rename(temporary, directory);
    } catch (const std::filesystem::filesystem_error& failure) {
        std::filesystem::remove_all(temporary, error);
        throw std::runtime_error(failure.what());
    } catch (...) {
        std::filesystem::remove_all(temporary, error);
        throw;
    }
}

}  // namespace vg
