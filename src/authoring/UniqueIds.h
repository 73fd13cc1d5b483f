#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "authoring/HandbookModel.h"

namespace vg {

// A content place that a bookmark can name: a table, by its position among all tables of the
// handbook in page order (its table number), and a record number.
struct Place {
    int table = 0;
    int record = 0;
    auto operator<=>(const Place&) const = default;
};

// Unique ids an author fixed: the id of a place, or none (nullopt) to leave it without one.
using FixedUids = std::map<Place, std::optional<std::uint32_t>>;

// The places the reader can record as current and that therefore get an id unless fixed:
// record 0 of every page's first table, and every entry of the content tables (the tables of
// pages of kinds 1000 and 1002, whose records are 1-based row numbers, and of kind 4000,
// whose records are the values of column 0).
std::vector<Place> DefaultPlaces(const HandbookModel& handbook);

// The id a place gets from its table name and record number: FNV-1a (32-bit) of
// "NAME:RECORD", or of "NAME:RECORD:ATTEMPT" when earlier attempts gave 0 or a taken id.
std::uint32_t DerivedUid(std::string_view tableName, int record, int attempt);

// Sets every table's uids: the fixed ones, and a derived id for every other default place.
// Derived ids are handed out in the order of (table name, record), so they depend only on
// which places exist and which ids are fixed, never on where a table lies.
// Throws std::invalid_argument when a fixed id is 0 or fixed twice.
void AssignUniqueIds(HandbookModel& handbook, const FixedUids& fixed);

}  // namespace vg
