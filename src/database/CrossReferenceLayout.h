#pragma once

// A cross-reference page (page kind 1004): the first header hierarchy, the second one (its first
// table has role 1), the cells table (role 99) and footnote tables. Each hierarchy's level tables
// are laid out as LevelLayout.h says; the last level of each holds the grid's headers.
namespace vg {

// Table roles (catalog column kCatalogRole).
constexpr int kRoleSecondHierarchy = 1;
constexpr int kRoleCells = 99;

// Cells table: one row per row header; column c + 1 holds the cell under column header c (Text).
constexpr int kGridFirstCellColumn = 1;

// Footnote tables, named by the links in labels and cells.
constexpr int kFootnoteRecord = 0;  // UInt16, the record number a link names; sorted
constexpr int kFootnoteText = 1;    // Text

// A link inside a label or cell: <A HREF="..."> with a link address of exactly this length.
constexpr int kGridLinkLength = 7;

// The key text tables: the text is in this cell. The grids of the antibacterial activity
// tables (the tables from kKeyT04FirstTable to kKeyT04LastTable, both included) have a key of
// their own; every other grid shows the general one.
constexpr int kGridKeyRow = 0;
constexpr int kGridKeyColumn = 0;  // Text
constexpr const char* kGridKeyTable = "CRTInfo";
constexpr const char* kGridKeyTableT04 = "CRTInfoT04";
constexpr const char* kKeyT04FirstTable = "T4_01_01";
constexpr const char* kKeyT04LastTable = "T4_Footnotes";

}  // namespace vg
