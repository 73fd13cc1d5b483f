#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/TableReader.h"
#include "models/ListRowSource.h"
#include "pages/PlaceRequest.h"

namespace vg {

class PageDirectory;

// The handbook's alphabetical index: the entries of the first index page, each shown by its
// label from the labels table and leading to a place.
class IndexRows : public ListRowSource {
  public:
    IndexRows(ContentDatabase& database, const PageDirectory& pages);

    int RowCount() const override { return static_cast<int>(entries_.RowCount()); }
    // The whole label, however long.
    std::string ItemText(int row) const override;
    int CompareRow(int row, std::string_view key) const override;
    // Where choosing the entry leads.
    PlaceRequest Target(int row) const;

  private:
    int LabelRow(int row) const;
    // Entry `row`'s label. Every entry's label is read once, in entry order, at the first
    // comparison: a search then compares in memory instead of walking an entry, its label row
    // and the text directory in the file at each step, and opening the index costs nothing
    // extra.
    std::string_view Label(int row) const;

    ContentDatabase& database_;
    TableReader entries_;
    TableReader labels_;
    // The labels back to back, and where each one ends.
    mutable std::string labelBytes_;
    mutable std::vector<std::uint32_t> labelEnds_;
};

}  // namespace vg
