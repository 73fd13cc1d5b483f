#pragma once

// Column numbers of the tables that describe the database itself.
namespace vg {

// Catalog (the last table): one row per table, in table order.
constexpr int kCatalogPageRow = 0;     // UInt16, 1-based page-info row of the table's page
constexpr int kCatalogTableField = 1;  // UInt16, table number + 1
constexpr int kCatalogRole = 3;        // UInt16, table role (1 and 99 mark grid and tool tables)
constexpr int kCatalogName = 5;        // Text, unique table name
constexpr int kCatalogLabels = 6;      // Text, "|"-separated label list

// Page-info table (the table before the catalog): row p - 1 describes page p.
constexpr int kPageInfoTitle = 1;  // Text
constexpr int kPageInfoKind = 2;   // UInt16

// Unique-id tables.
constexpr const char* kLinkToUidTableName = "EBook_Link2uID";
constexpr const char* kUidToLinkTableName = "EBook_uID2LinkIx";
constexpr int kLinkToUidTableField = 1;  // UInt16
constexpr int kLinkToUidRecord = 2;      // UInt16
constexpr int kLinkToUidUid = 3;         // UInt32
constexpr int kUidToLinkRow = 1;         // UInt16, 1-based row of EBook_Link2uID

}  // namespace vg
