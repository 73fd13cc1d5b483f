#pragma once

#include <string>
#include <string_view>

namespace vg {

// The rows a scrolled list shows, asked for one at a time as they come into view, so a list of
// thousands of rows costs no more than one screenful.
class ListRowSource {
  public:
    virtual ~ListRowSource() = default;

    virtual int RowCount() const = 0;
    // The row's text (UTF-8), at most as many characters as the list's text buffer holds.
    virtual std::string ItemText(int row) const = 0;
    // The row against a typed key: negative when the row sorts before it, 0 when the row
    // starts with it (letter case ignored).
    virtual int CompareRow(int row, std::string_view key) const = 0;
};

// The row that matches typed text, or -1. A sorted source is searched by halving; an unsorted
// one row by row from the top. The key is cut to 511 bytes at a character boundary.
int FindPrefix(const ListRowSource& rows, std::string_view key, bool sorted);

// The first `count` characters of a UTF-8 text.
std::string CutToCharacters(std::string_view text, int count);

}  // namespace vg
