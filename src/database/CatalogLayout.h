#pragma once

// Column numbers of the tables that describe the database itself.
namespace vg {

// Catalog (the last table): one row per table, in table order.
constexpr int kCatalogPageRow = 0;     // UInt16, 1-based page-info row of the table's page
constexpr int kCatalogTableField = 1;  // UInt16, table number + 1
constexpr int kCatalogLevel = 2;       // UInt16, 1-based level within its page (written, not read)
constexpr int kCatalogRole =
    3;  // UInt16, table role (CrossReferenceLayout.h, DecisionToolLayout.h)
constexpr int kCatalogColumnCount = 4;  // UInt16, the table's column count (written, not read)
constexpr int kCatalogName = 5;         // Text, unique table name
constexpr int kCatalogLabels = 6;       // Text, "|"-separated label list
constexpr int kCatalogColumns = 7;

// Page-info table (the table before the catalog): row p - 1 describes page p.
constexpr int kPageInfoPage = 0;   // UInt16, the page's 1-based row number (written, not read)
constexpr int kPageInfoTitle = 1;  // Text
constexpr int kPageInfoKind = 2;   // UInt16
constexpr int kPageInfoColumns = 3;

// Unique-id tables.
constexpr const char* kLinkToUidTableName = "EBook_Link2uID";
constexpr const char* kUidToLinkTableName = "EBook_uID2LinkIx";
constexpr int kLinkToUidKey = 0;         // UInt16, 1-based row number (written, not read)
constexpr int kLinkToUidTableField = 1;  // UInt16; rows sorted by table field, then record
constexpr int kLinkToUidRecord = 2;      // UInt16
constexpr int kLinkToUidUid = 3;         // UInt32
constexpr int kLinkToUidColumns = 4;
constexpr int kUidToLinkKey = 0;  // UInt16, 1-based row number (written, not read)
constexpr int kUidToLinkRow = 1;  // UInt16, 1-based row of EBook_Link2uID; rows by ascending id
constexpr int kUidToLinkColumns = 2;

}  // namespace vg
