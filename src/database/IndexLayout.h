#pragma once

// The index (page kind 1006, table "Index_01"): the entries table, the places table after it
// and the labels table after that. Entries are in the alphabetical order of their labels.
namespace vg {

constexpr int kIndexPlacesOffset = 1;  // places table = entries table + 1
constexpr int kIndexLabelsOffset = 2;  // labels table = entries table + 2

// Entries table.
constexpr int kIndexEntryKey = 0;    // UInt16, the entry's 1-based row number
constexpr int kIndexEntryLabel = 2;  // UInt16, 1-based row of the labels table
constexpr int kIndexTarget = 3;      // UInt16 table field, or Text: the target table's name
constexpr int kIndexRecord = 4;      // UInt16, the target's record number
constexpr int kIndexAnchor = 5;      // Text, the target's anchor; may be empty
constexpr int kIndexEntryColumns = 6;

// Places table: the places of one entry are consecutive rows.
constexpr int kIndexPlaceEntry = 0;       // UInt16, 1-based row of the entries table
constexpr int kIndexPlaceLabel = 3;       // UInt16, 1-based row of the labels table
constexpr int kIndexPlaceTableField = 4;  // UInt16, table number + 1 of the place
constexpr int kIndexPlaceRecord = 5;      // UInt16
constexpr int kIndexPlaceAnchor = 6;      // Text, may be empty
constexpr int kIndexPlaceColumns = 7;

// Labels table.
constexpr int kIndexLabelText = 1;  // Text
constexpr int kIndexLabelColumns = 2;

}  // namespace vg
