#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace vg {

// No text (the text number 0xFFFFFF), as opposed to an empty text.
struct NoText {
    bool operator==(const NoText&) const = default;
};

using CellValue = std::variant<std::int64_t, std::string, NoText>;

struct ColumnModel {
    std::string label;
    int type = 0;           // a ColumnType value
    bool prefixed = false;  // gets a 3-byte entry in the rows record's prefix
    bool key = false;       // marks the table's key column
};

// A content place of this table that bookmarks can name: record number and its unique id.
struct UidModel {
    int record = 0;
    std::uint32_t uid = 0;
};

struct TableModel {
    std::string name;
    std::string labels;  // "|"-separated label list, as stored in the catalog
    int role = 0;
    std::vector<ColumnModel> columns;
    std::vector<std::vector<CellValue>> rows;
    std::vector<UidModel> uids;
};

struct PageModel {
    std::string title;
    int kind = 0;
    std::vector<TableModel> tables;  // the page's levels, in order
};

// A picture of the image store; figure n (from 0) is the handbook's n-th figure.
struct FigureModel {
    std::string
        name;  // where its file lies in the handbook's source, e.g. "figures/gram-stain.png"
    std::string bytes;  // the complete image file
};

// An in-memory handbook: what the PDB writer turns into the three content files, and the
// figures that go into the image store.
struct HandbookModel {
    std::string name = "VantrelGuide Database by ZELMOR";
    std::vector<PageModel> pages;
    std::vector<FigureModel> figures;
};

}  // namespace vg
