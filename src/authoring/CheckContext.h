#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/ContentChecker.h"
#include "authoring/ImageStoreLayout.h"
#include "authoring/RecordStoreFiles.h"
#include "database/TableReader.h"

namespace vg {

// What the catalog and the page-info table say about one table.
struct CheckedTable {
    int number = 0;
    std::string name;
    int pageRow = 0;  // 1-based
    int kind = 0;
    int role = 0;
    int firstTable = 0;  // the first table of its page
    int level = 0;       // 1-based level within its page
    int levelCount = 0;
    std::string labels;
};

// A page: its kind and its tables, in order.
struct CheckedPage {
    int row = 0;  // 1-based page-info row
    int kind = 0;
    std::vector<int> tables;
};

// What the checks share: the handbook's tables read once from the catalog, readers on every
// table, cell access that never fails, the image store in `directory`, and the list of problems
// found so far.
class CheckContext {
  public:
    CheckContext(ContentDatabase& database, const std::filesystem::path& directory,
                 std::vector<ContentProblem>& problems);

    ContentDatabase& Database() { return database_; }
    int TableCount() const { return static_cast<int>(tables_.size()); }
    const CheckedTable& Table(int table) const { return tables_[table]; }
    const std::vector<CheckedPage>& Pages() const { return pages_; }
    const TableReader& Reader(int table);
    // The first table of that name, letter case ignored (as the reader finds tables), or -1.
    int Find(std::string_view name) const;

    void Report(int table, int row, int column, std::string message);
    void Warn(int table, int row, int column, std::string message);

    bool IsNumeric(int table, int column);
    bool IsText(int table, int column);
    // A numeric cell, or nothing for a cell that is not numeric or not there.
    std::optional<std::int64_t> Number(int table, int row, int column);
    // A text cell; empty for a cell that is not text or not there.
    std::string Text(int table, int row, int column);
    // The first row whose cell equals `value`, by a linear walk (whatever the order), or -1.
    int FirstRowWith(int table, int column, std::int64_t value);

    // Layout expectations; each reports its own problem and says whether it holds.
    bool ExpectColumnCount(int table, int count, const std::string& layout);
    bool ExpectNumeric(int table, int column, const std::string& what);
    bool ExpectText(int table, int column, const std::string& what);
    // Column holds the 1-based row number in every row.
    void ExpectRowKeys(int table, int column, const std::string& what);
    // Column ascends (numbers, or texts by the reader's letter-case-ignoring order), because
    // the reader searches it by halving.
    void ExpectSorted(int table, int column, const std::string& why);
    // The table's label list has one label after its first "|" per column from `first` on.
    void ExpectLabelsFrom(int table, int first, const std::string& layout);

    // Why following a link (or a navigation) to this place shows nothing or the wrong thing;
    // empty when it reaches what it names.
    std::string PlaceProblem(int tableField, int record, const std::optional<std::string>& anchor);
    // PlaceProblem for a link the author wrote; a link to a figure page must also name one of its
    // figures (record 0, the page as a whole, names none) whose picture the image store holds.
    std::string LinkProblem(int tableField, int record, const std::optional<std::string>& anchor);

    // The image store beside the content files, opened once; nothing when it is missing or
    // unreadable.
    const RecordStoreReader* ImageStore();
    // Why figure n (from 0) has no picture the reader can show, or an empty text when it has one
    // or when there is no image store to look in. Reads only that figure's record.
    std::string FigureProblem(std::int64_t figure);
    // Figure n's picture header; nothing when its record is missing or short.
    std::optional<PictureHeader> FigureHeader(std::int64_t figure);

  private:
    std::string AnchorProblem(int table, int record, const std::string& anchor);
    int LabelledSections(int table, int record);

    ContentDatabase& database_;
    std::filesystem::path directory_;
    bool imageStoreOpened_ = false;
    std::optional<RecordStoreReader> imageStore_;
    std::vector<ContentProblem>& problems_;
    std::vector<CheckedTable> tables_;
    std::vector<CheckedPage> pages_;
    std::map<int, std::unique_ptr<TableReader>> readers_;
};

// The number of labels after the first "|" of a label list.
int LabelCount(std::string_view labels);

}  // namespace vg
