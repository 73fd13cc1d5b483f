/*
 * Turns a handbook's source directory into an in-memory handbook in two passes. The first parses
 * the root JSON and the page files it names, loads the figures and fills in the table heads, while
 * the rows are put aside. The second reads the rows, once the tables and figures that a cell may
 * refer to are known, and unique ids are assigned after that. JSON values travel as nodes that
 * carry their file and path, so a failure deep inside can say where it lies. The nodes point into
 * containers owned by the reader and must not outlive it.
 */
#include "authoring/HandbookSource.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "authoring/FileAccess.h"
#include "authoring/ImageStoreLayout.h"
#include "authoring/PdbWriter.h"
#include "authoring/SymbolicLinks.h"
#include "authoring/TextCheck.h"
#include "authoring/UniqueIds.h"
#include "database/ColumnType.h"
#include "database/ContentDatabase.h"

namespace vg {

// An empty path drops its part of the message, which suits failures of a whole file:
// "handbook.json: cannot read the file" against "handbook.json: pages[0].kind: ...".
SourceError::SourceError(const std::filesystem::path& file, const std::string& path,
                         const std::string& message)
    : std::runtime_error(file.string() + ": " + (path.empty() ? "" : path + ": ") + message) {}

namespace {

using Json = nlohmann::json;

// Counted in bytes of UTF-8, so a name with accented letters reaches the limit with fewer than 31
// characters.
constexpr std::size_t kMaxDatabaseName = 31;

// A value of the source and where it lies, for messages.
struct Node {
    // Not owned: points into a document the reader keeps. It is null only while LoadJson is still
    // parsing the file.
    const Json* value;
    const std::filesystem::path* file;
    std::string path;

    // Declared noreturn so that callers such as Required can end on it without returning a value.
    [[noreturn]] void Fail(const std::string& message) const {
        throw SourceError(*file, path, message);
    }

    // Gives nothing when the key is absent, and also when the value is not an object, since find
    // then returns end(). The path grows by a dot and the key, "pages[0]" to "pages[0].title", but
    // without the dot at the root, where the path is still empty.
    std::optional<Node> Member(std::string_view key) const {
        auto found = value->find(key);
        if (found == value->end()) return std::nullopt;
        return Node{&*found, file, path.empty() ? std::string(key) : path + "." + std::string(key)};
    }

    // An absent member has no place of its own, so the failure is reported at the object that
    // should hold it.
    Node Required(std::string_view key) const {
        if (auto member = Member(key)) return *member;
        Fail("missing \"" + std::string(key) + "\"");
    }

    // Does not check the index: the caller must have passed the value through ExpectList and stay
    // below its size.
    Node Element(std::size_t index) const {
        return {&(*value)[index], file, path + "[" + std::to_string(index) + "]"};
    }
};

// A value as a message shows it.
std::string Describe(const Json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    // The replace handler keeps a string with broken UTF-8 from making dump throw, which would
    // hide the message being built.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Text over 60 bytes is cut to 57 plus three dots, so the result stays at 60.
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// Refusing unknown keys turns a misspelt optional key, say "prefix" for "prefixed", into an error
// instead of a silently used default.
void ExpectObject(const Node& node, std::initializer_list<std::string_view> keys) {
    if (!node.value->is_object()) node.Fail("expected an object, got " + Describe(*node.value));
    for (const auto& [key, value] : node.value->items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            node.Fail("unknown key \"" + key + "\"");
}

void ExpectList(const Node& node) {
    if (!node.value->is_array()) node.Fail("expected a list, got " + Describe(*node.value));
}

std::string String(const Node& node) {
    if (!node.value->is_string()) node.Fail("expected a text, got " + Describe(*node.value));
    return node.value->get<std::string>();
}

// Both bounds are included. A number written with a fraction, even 3.0, is refused because JSON
// parsing stores it as floating point.
std::int64_t Integer(const Node& node, std::int64_t low, std::int64_t high) {
    const Json& value = *node.value;
    // Values above INT64_MAX are stored unsigned and would turn negative when read as int64_t, so
    // they are ruled out before the comparison with the bounds.
    bool fits = value.is_number_integer() &&
                !(value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX);
    if (!fits || value.get<std::int64_t>() < low || value.get<std::int64_t>() > high)
        node.Fail("expected a whole number from " + std::to_string(low) + " to " +
                  std::to_string(high) + ", got " + Describe(value));
    return value.get<std::int64_t>();
}

bool Boolean(const Node& node) {
    if (!node.value->is_boolean())
        node.Fail("expected true or false, got " + Describe(*node.value));
    return node.value->get<bool>();
}

// {"KEY": ...} with exactly that one key.
bool IsReference(const Json& value, std::string_view key) {
    // The size test keeps an object with further keys from passing as a reference, so the extra
    // keys are not silently dropped.
    return value.is_object() && value.size() == 1 && value.contains(key);
}

// Serves one reading: the containers below fill up as Read proceeds, and Read moves the finished
// handbook out.
class SourceReader {
  public:
    explicit SourceReader(std::filesystem::path directory) : directory_(std::move(directory)) {}

    HandbookModel Read() {
        Node root = LoadJson(directory_ / kHandbookFileName, "");
        ExpectObject(root, {"database", "figures", "pages"});
        handbook_.name = ContentDatabase::kExpectedName;
        if (auto name = root.Member("database")) {
            handbook_.name = String(*name);
            if (handbook_.name.size() > kMaxDatabaseName)
                name->Fail("the database name holds at most " + std::to_string(kMaxDatabaseName) +
                           " bytes");
        }
        // Figures are numbered before the rows are read, because a cell may name a figure and
        // needs its number.
        if (auto figures = root.Member("figures")) ReadFigures(*figures);
        Node pages = root.Required("pages");
        ExpectList(pages);
        for (std::size_t i = 0; i < pages.value->size(); ++i) {
            Node page = pages.Element(i);
            // A page may stand in the root file or be named there as a file of its own. The loaded
            // node keeps the path "pages[i]", so messages show the new file together with the
            // page's place in the handbook.
            if (page.value->is_string()) page = LoadJson(SourceFile(page), page.path);
            ReadPage(page);
        }

        // Must come after the last page head and before the first row: cells may link to tables
        // that stand later in the handbook.
        targets_ = LinkTargetsFor(handbook_);

        // Each table head added one pending entry, in page order, so t is also the table's number
        // within the whole handbook, which the unique ids are keyed by.
        for (std::size_t t = 0; t < pending_.size(); ++t) {
            ReadRows(pending_[t]);
            if (pending_[t].uids) ReadUids(*pending_[t].uids, static_cast<int>(t));
        }
        // Comes last, when the rows are filled in and the ids fixed by the source are collected.
        AssignUniqueIds(handbook_, fixed_);
        // The explicit move is needed because a member is not moved from on return by itself; the
        // reader's handbook is spent afterwards.
        return std::move(handbook_);
    }

  private:
    // Rows left for the second pass. The table is held by its indices, not by pointer, because the
    // vectors of pages and tables may move their elements while they still grow.
    struct PendingTable {
        std::size_t page;
        std::size_t level;
        Node rows;
        std::optional<Node> uids;
    };

    // A file named by the source, relative to its directory and never outside it.
    std::filesystem::path SourceFile(const Node& node) {
        std::filesystem::path relative = String(node);
        if (relative.empty() || relative.is_absolute())
            node.Fail("expected a file name relative to the handbook's directory, got " +
                      Describe(*node.value));
        // Compared part by part, so a name like "a..b.png" passes, while "figures/../x.png" is
        // refused although it would end up inside the directory.
        for (const auto& part : relative)
            if (part == "..")
                node.Fail("file names may not leave the handbook's directory (\"..\")");
        std::filesystem::path file = directory_ / relative;
        // The checks above see only the spelling of the name; a symbolic link could still lead
        // elsewhere, so the resolved path is tested as well.
        if (!InsideSource(file))
            node.Fail("file names may not leave the handbook's directory (" + relative.string() +
                      " is a symbolic link, or lies behind one, that leads out of it)");
        return file;
    }

    // Whether the file, with every symbolic link on its way followed, lies in the source.
    bool InsideSource(const std::filesystem::path& file) const {
        std::error_code error;
        std::filesystem::path root = std::filesystem::weakly_canonical(directory_, error);
        std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
        if (error) return false;
        // Compares whole path components: a root "/a/book" is no beginning of "/a/book2/x", though
        // it would be as plain text. The file lies inside when the root's components are used up
        // before a difference appears.
        auto [rootEnd, unused] =
            std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
        return rootEnd == root.end();
    }

    // Keeps the path for nodes to point at. A deque leaves references to its elements valid when
    // it grows at the end, which a vector would not.
    const std::filesystem::path& Remember(const std::filesystem::path& file) {
        return files_.emplace_back(file);
    }

    // A failure is blamed on the node that names the file, so the message leads to the line to
    // correct.
    std::string ReadBytes(const Node& referrer, const std::filesystem::path& file) {
        std::optional<std::string> bytes = ReadWholeFile(file);
        if (!bytes) referrer.Fail("cannot read " + file.string());
        return *bytes;
    }

    Node LoadJson(const std::filesystem::path& file, const std::string& logicalPath) {
        const std::filesystem::path& stored = Remember(file);
        Node whole{nullptr, &stored, logicalPath};
        // The root file does not come through SourceFile, so the link test is made here too.
        if (!InsideSource(file))
            throw SourceError(file, "",
                              "a symbolic link that leads out of the handbook's directory");
        std::optional<std::string> text = ReadWholeFile(file);
        if (!text) throw SourceError(file, "", "cannot read the file");
        try {
            // The node points straight at the stored document, which stays at its address while
            // later page files are added to the deque.
            whole.value = &documents_.emplace_back(Json::parse(*text));
        } catch (const Json::parse_error& error) {
            // The library starts its messages with a tag such as "[json.exception.parse_error.101]
            // "; the tag is cut off and the part with line and column stays.
            std::string message = error.what();
            if (std::size_t end = message.find("] ");
                message.starts_with("[json.exception") && end != std::string::npos)
                message.erase(0, end + 2);
            throw SourceError(file, "", message);
        }
        return whole;
    }

    void ReadFigures(const Node& figures) {
        ExpectList(figures);
        for (std::size_t i = 0; i < figures.value->size(); ++i) {
            Node entry = figures.Element(i);
            std::string name = String(entry);
            // The listed name serves both as the path to read and as the name cells refer to, so a
            // reference must spell it exactly as the list does.
            FigureModel figure{name, ReadBytes(entry, SourceFile(entry))};
            if (std::string problem = PictureProblem(figure.bytes); !problem.empty())
                entry.Fail(name + ": " + problem);
            // Numbers count from 1: the first figure listed gets 1. A second entry with the same
            // name would leave the name with two numbers, so it is refused.
            if (!figureNumbers_.emplace(name, static_cast<int>(i) + 1).second)
                entry.Fail("figure " + name + " is listed twice");
            handbook_.figures.push_back(std::move(figure));
        }
    }

    void ReadPage(const Node& node) {
        ExpectObject(node, {"title", "kind", "tables"});
        // The reference stays valid through this method because no other page is added until it
        // returns.
        PageModel& page = handbook_.pages.emplace_back();
        page.title = String(node.Required("title"));
        if (std::string problem = TextProblem(page.title); !problem.empty())
            node.Required("title").Fail(problem);
        page.kind = static_cast<int>(Integer(node.Required("kind"), 0, 0xFFFF));
        Node tables = node.Required("tables");
        ExpectList(tables);
        if (tables.value->empty()) tables.Fail("a page needs at least one table");
        for (std::size_t i = 0; i < tables.value->size(); ++i) {
            ReadTableHead(tables.Element(i), page.tables.emplace_back());
            // ReadTableHead has just added this table's pending entry with zeros for page and
            // level; only this method knows the two.
            pending_.back().page = handbook_.pages.size() - 1;
            pending_.back().level = i;
        }
    }

    // Fills in all of a table but its rows and ids, which are added to the pending list as nodes.
    // Both must wait until the heads of the whole handbook are read.
    void ReadTableHead(const Node& node, TableModel& table) {
        ExpectObject(node, {"name", "labels", "role", "columns", "rows", "uids"});
        Node name = node.Required("name");
        table.name = String(name);
        if (table.name.empty()) name.Fail("a table needs a name");
        if (std::string problem = TextProblem(table.name); !problem.empty()) name.Fail(problem);
        if (std::find(std::begin(kGeneratedTableNames), std::end(kGeneratedTableNames),
                      table.name) != std::end(kGeneratedTableNames))
            name.Fail("the name " + table.name + " is kept for a table that packing generates");
        // Names must be unique over the whole handbook, not just the page, because references name
        // a table without its page. On a clash the map still holds the first use, whose path goes
        // into the message.
        if (auto [first, inserted] = tableNames_.emplace(table.name, name.path); !inserted)
            name.Fail("the name " + table.name + " is already used at " + first->second);
        if (auto labels = node.Member("labels")) {
            table.labels = String(*labels);
            if (std::string problem = TextProblem(table.labels); !problem.empty())
                labels->Fail(problem);
        }
        if (auto role = node.Member("role"))
            table.role = static_cast<int>(Integer(*role, 0, 0xFFFF));

        Node columns = node.Required("columns");
        ExpectList(columns);
        if (columns.value->empty() || columns.value->size() > 255)
            columns.Fail("a table has 1 to 255 columns, not " +
                         std::to_string(columns.value->size()));
        for (std::size_t c = 0; c < columns.value->size(); ++c)
            table.columns.push_back(ReadColumn(columns.Element(c)));

        Node rows = node.Required("rows");
        ExpectList(rows);
        // Page and level are placeholders that ReadPage overwrites right after this call.
        pending_.push_back({0, 0, rows, node.Member("uids")});
    }

    static ColumnModel ReadColumn(const Node& node) {
        ExpectObject(node, {"type", "label", "key", "prefixed"});
        ColumnModel column;
        Node type = node.Required("type");
        column.type = ColumnTypeFromName(String(type));
        // Zero stands for a name that is no column type.
        if (column.type == 0)
            type.Fail("unknown column type " + Describe(*type.value) +
                      " (UInt8, Int8, UInt16, Int16, UInt32, Int32 or Text)");
        if (auto label = node.Member("label")) {
            column.label = String(*label);
            if (std::string problem = TextProblem(column.label); !problem.empty())
                label->Fail(problem);
        }
        if (auto key = node.Member("key")) column.key = Boolean(*key);
        if (auto prefixed = node.Member("prefixed")) column.prefixed = Boolean(*prefixed);
        return column;
    }

    // Runs in the second pass, when links and references can be resolved. Rows must match the
    // columns one to one, since a cell's type is taken from the column at the same position.
    void ReadRows(const PendingTable& pending) {
        TableModel& table = handbook_.pages[pending.page].tables[pending.level];
        const std::vector<ColumnModel>& columns = table.columns;
        for (std::size_t r = 0; r < pending.rows.value->size(); ++r) {
            Node row = pending.rows.Element(r);
            ExpectList(row);
            if (row.value->size() != columns.size())
                row.Fail("the row has " + std::to_string(row.value->size()) + " cells for " +
                         std::to_string(columns.size()) + " columns");
            std::vector<CellValue>& cells = table.rows.emplace_back();
            for (std::size_t c = 0; c < columns.size(); ++c)
                cells.push_back(ReadCell(row.Element(c), columns[c].type));
        }
    }

    CellValue ReadCell(const Node& cell, int type) {
        const Json& value = *cell.value;
        // Text columns take null for no text, a string, or {"file": ...}; an empty string is a
        // text and differs from null. The other types take a whole number or a reference to a
        // table or figure.
        if (type == kText) {
            if (value.is_null()) return NoText{};
            if (value.is_string()) return ResolveText(cell, value.get<std::string>());
            if (IsReference(value, "file")) {
                Node file = *cell.Member("file");
                std::filesystem::path path = SourceFile(file);
                std::string text = ReadBytes(file, path);
                // Editors end files with a line feed; it is not part of the text.
                if (text.ends_with('\n')) text.pop_back();
                // The node is rebuilt around the text file, so a bad link inside it is reported
                // against that file, while the path still names the cell.
                return ResolveText({cell.value, &Remember(path), cell.path}, text);
            }
            cell.Fail("expected Text, got " + Describe(value));
        }
        std::int64_t number = 0;
        // An integer beyond INT64_MAX fails this test, matches no reference either and ends in the
        // "expected" failure below.
        if (value.is_number_integer() &&
            !(value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX)) {
            number = value.get<std::int64_t>();
        } else if (IsReference(value, "table")) {
            Node name = *cell.Member("table");
            auto field = targets_.FieldOf(String(name));
            if (!field) name.Fail("no table named " + name.value->get<std::string>());
            number = *field;
        } else if (IsReference(value, "figure")) {
            Node name = *cell.Member("figure");
            auto found = figureNumbers_.find(String(name));
            if (found == figureNumbers_.end())
                name.Fail(Describe(*name.value) + " is not in the handbook's figures");
            number = found->second;
        } else {
            cell.Fail("expected " + ColumnTypeName(type) + ", got " + Describe(value));
        }
        // Applies to numbers found through references as well: a figure number of 300 is refused
        // in a UInt8 column just like a literal 300.
        if (CastToType(number, type) != number)
            cell.Fail(std::to_string(number) + " does not fit " + ColumnTypeName(type));
        return number;
    }

    std::string ResolveText(const Node& cell, const std::string& source) {
        std::string text;
        try {
            // Links are expanded before the text is checked, so the check sees the text as it will
            // be stored.
            text = ExpandLinks(source, targets_);
        } catch (const LinkReferenceError& error) {
            cell.Fail(error.what());
        }
        if (std::string problem = TextProblem(text); !problem.empty()) cell.Fail(problem);
        return text;
    }

    void ReadUids(const Node& node, int table) {
        if (!node.value->is_object())
            node.Fail("expected an object of record numbers, got " + Describe(*node.value));
        for (const auto& [key, value] : node.value->items()) {
            Node entry = *node.Member(key);
            // At most five digits are let through, so the conversions below cannot overflow.
            bool digits = !key.empty() && key.size() <= 5 &&
                          key.find_first_not_of("0123456789") == std::string::npos;
            // Comparing with the number written back refuses leading zeros: "07" becomes "7" and
            // differs. Otherwise one record could be given twice under two spellings.
            if (!digits || std::to_string(std::stol(key)) != key || std::stol(key) > 0xFFFF)
                entry.Fail("\"" + key + "\" is not a record number from 0 to 65535");
            // A null value still makes an entry, one without an id, which is not the same as
            // leaving the record out.
            std::optional<std::uint32_t> uid;
            if (!value.is_null()) {
                uid = static_cast<std::uint32_t>(Integer(entry, 1, 0xFFFFFFFF));
                // The map is shared by the whole handbook, so an id may be given once only, even
                // across tables and page files.
                if (auto [first, inserted] = uidPaths_.emplace(*uid, entry.path); !inserted)
                    entry.Fail("unique id " + std::to_string(*uid) + " is already given at " +
                               first->second);
            }
            fixed_[Place{table, static_cast<int>(std::stol(key))}] = uid;
        }
    }

    std::filesystem::path directory_;
    // Owns the parsed files that the nodes point into.
    std::deque<Json> documents_;
    std::deque<std::filesystem::path> files_;
    HandbookModel handbook_;
    // One entry per table; the position is the table's number.
    std::vector<PendingTable> pending_;
    std::map<std::string, int> figureNumbers_;       // file name -> figure number + 1
    std::map<std::string, std::string> tableNames_;  // name -> where it is given
    std::map<std::uint32_t, std::string> uidPaths_;  // fixed id -> where it is given
    // Empty until Read fills it between the two passes.
    LinkTargets targets_;
    FixedUids fixed_;
};

}  // namespace

// The returned handbook owns its strings, so it does not depend on the reader, which ends with
// this statement.
HandbookModel ReadHandbookSource(const std::filesystem::path& directory) {
    return SourceReader(directory).Read();
}

}  // namespace vg
