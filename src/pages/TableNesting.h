#pragma once

#include <string_view>
#include <vector>

#include "pages/HtmlTagScanner.h"

namespace vg {

// Table markup as the viewer gets it: whole tables of rows and cells, never nested deeper than a
// limit. The viewer's parser opens tables and rows unasked for rows and cells written outside
// them, and places a table written outside a cell by rules of its own; here every table, row and
// cell that markup needs is written out, and markup that fits nothing open is dropped. Self-closed
// table elements, row groups, captions and columns, around which the parser closes tables by
// rules of its own, are dropped too. So the viewer nests tables exactly as counted here or, where
// other elements close its tables early, less.
class TableNesting {
  public:
    // What the viewer gets for one tag of table markup.
    struct Verdict {
        bool keep = false;              // the tag passes, after `opening`
        std::string_view opening;       // what the tag needs opened first, written out
        bool rowOrCellDropped = false;  // a dropped row or cell: its words need a space between
    };

    explicit TableNesting(int maxDepth) : maxDepth_(maxDepth) {}

    // Whether the tag is table markup: tables, rows, cells, row groups, captions and columns.
    static bool IsTableMarkup(const HtmlPiece& piece);

    // Takes a tag of table markup in page order.
    Verdict Take(const HtmlPiece& piece);
    // The deepest nesting the page asked for, dropped levels included.
    int DeepestDepth() const { return deepest_; }

  private:
    enum class Open { Nothing, Row, Cell };  // what is open in a table

    int Depth() const { return static_cast<int>(tables_.size()); }
    Verdict StartTag(const std::string& name);
    Verdict EndTag(const std::string& name);
    // The verdict on a start tag, and with it the deepest nesting.
    Verdict Opened(std::string_view opening);

    int maxDepth_;
    int deepest_ = 0;
    // What is open in each open table, from the outermost.
    std::vector<Open> tables_;
};

}  // namespace vg
