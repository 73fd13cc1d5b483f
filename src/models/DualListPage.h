#pragma once

#include <optional>
#include <string>

#include "models/TableRows.h"

namespace vg {

// A dual-list page: two tables of entries, each entry naming its counterpart in the other.
class DualListPage {
  public:
    explicit DualListPage(ContentDatabase& database) : database_(database) {}

    // Loads the page that holds the table. False when that page is loaded already (it stays as
    // it is) or the table belongs to no page.
    bool Load(int table);
    bool IsLoaded() const { return upper_.has_value(); }
    const TableRows& Upper() const { return *upper_; }
    const TableRows& Lower() const { return *lower_; }
    std::string Title() const;

    // The row of the other list that the row of `side` names, or -1 when it names none.
    static int Counterpart(const TableRows& side, int row);

  private:
    ContentDatabase& database_;
    std::optional<TableRows> upper_;
    std::optional<TableRows> lower_;
};

}  // namespace vg
