#pragma once

// A dual list (page kind 501): the upper and the lower list, the page's two tables, each sorted
// by its entries.
namespace vg {

constexpr int kDualListTables = 2;
constexpr int kDualListCounterpart = 1;  // UInt16, 1-based row of the matching entry in the other
constexpr int kDualListEntry = 2;        // Text; sorted, searched by halving
constexpr int kDualListColumns = 3;

}  // namespace vg
