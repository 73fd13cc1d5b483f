#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vg {

class ContentDatabase;

// One thing the reader would read wrongly or not at all. Table, row and column are -1 where
// the problem concerns the handbook, a whole table or a whole row.
struct ContentProblem {
    int table = -1;
    std::string tableName;
    int row = -1;  // 0-based, as vgtool cell counts rows
    int column = -1;
    std::string message;
    // The handbook works as it stands, but a reader may pay for it (a picture too large to
    // hold comfortably); a warning alone does not fail the check.
    bool warning = false;

    // "NAME (table N) row R column C: MESSAGE", leaving out what is -1; a warning begins
    // "warning: ".
    std::string Line() const;
};

// Checks an open, valid handbook as the reader will read it: the catalog and page-info tables,
// page kinds, the tables the reader opens by name, the layout each page kind's view reads
// (column types, keys equal to row numbers, sorted columns searched by halving search, label
// lists, table roles), every link address, the unique-id tables, every text, and the figures
// in the image store found in `directory`.
std::vector<ContentProblem> CheckContent(ContentDatabase& database,
                                         const std::filesystem::path& directory);

}  // namespace vg
