/*
 * Gives content places ids that do not depend on their table number. DefaultPlaces lists the
 * places that need one, DerivedUid hashes a table name and record, and AssignUniqueIds combines
 * both with the author's fixed ids and writes the result into the tables. Table numbers are
 * positions counted over all pages, and DefaultPlaces and TablesInOrder must count alike for an id
 * to reach its own table.
 */
#include "authoring/UniqueIds.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "database/PageKind.h"

namespace vg {

namespace {

constexpr int kContentPageKinds[] = {kTreeHtmlPage, kTablePage};

std::vector<TableModel*> TablesInOrder(HandbookModel& handbook) {
    std::vector<TableModel*> tables;
    for (PageModel& page : handbook.pages)
        for (TableModel& table : page.tables) tables.push_back(&table);
    return tables;
}

}  // namespace

std::vector<Place> DefaultPlaces(const HandbookModel& handbook) {
    std::vector<Place> places;
    int table = 0;
    for (const PageModel& page : handbook.pages) {
        bool content =
            std::ranges::find(kContentPageKinds, page.kind) != std::end(kContentPageKinds);
        for (std::size_t level = 0; level < page.tables.size(); ++level, ++table) {
            if (level == 0) places.push_back({table, 0});
            const TableModel& contents = page.tables[level];
            for (std::size_t row = 0; row < contents.rows.size(); ++row) {
                if (content) {
                    places.push_back({table, static_cast<int>(row + 1)});
                } else if (page.kind == kFigurePage && !contents.rows[row].empty()) {
                    // Rows without an integer from 1 to 65535 in column 0 give no place. Values 3,
                    // 3 and 70000 yield record 3 twice, and the duplicate is removed below.
                    if (const auto* record = std::get_if<std::int64_t>(&contents.rows[row][0]);
                        record && *record > 0 && *record <= 0xFFFF)
                        places.push_back({table, static_cast<int>(*record)});
                }
            }
        }
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
}

std::uint32_t DerivedUid(std::string_view tableName, int record, int attempt) {
    std::string key = std::string(tableName) + ":" + std::to_string(record);
    if (attempt > 0) key += ":" + std::to_string(attempt);
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : key) {
        // The XOR before the multiplication and the wrap at 32 bits both shape the result;
        // changing either would change the derived ids.
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

void AssignUniqueIds(HandbookModel& handbook, const FixedUids& fixed) {
    std::vector<TableModel*> tables = TablesInOrder(handbook);
    std::map<Place, std::uint32_t> ids;
    std::set<std::uint32_t> taken;
    for (const auto& [place, uid] : fixed) {
        if (place.table < 0 || static_cast<std::size_t>(place.table) >= tables.size())
            throw std::invalid_argument("unique id for table number " +
                                        std::to_string(place.table) + ", which the handbook lacks");
        // The place is still a key of `fixed`, so the derived pass below skips it and it ends up
        // without an id.
        if (!uid) continue;
        if (*uid == 0)
            throw std::invalid_argument("unique id 0 means none and cannot be given to a place");
        if (!taken.insert(*uid).second)
            throw std::invalid_argument("unique id " + std::to_string(*uid) +
                                        " is given to two places");
        ids[place] = *uid;
    }

    std::vector<Place> derived;
    for (const Place& place : DefaultPlaces(handbook))
        if (!fixed.contains(place)) derived.push_back(place);
    // This order settles which of two colliding places keeps its first hash and which must try
    // again.
    std::sort(derived.begin(), derived.end(), [&](const Place& a, const Place& b) {
        return std::tie(tables[a.table]->name, a.record) <
               std::tie(tables[b.table]->name, b.record);
    });
    for (const Place& place : derived) {
        std::uint32_t uid = 0;
        // Starting from 0 makes the loop run at least once. Fixed ids are already in `taken`, so a
        // derived id gives way to them.
        for (int attempt = 0; uid == 0 || taken.contains(uid); ++attempt)
            uid = DerivedUid(tables[place.table]->name, place.record, attempt);
        taken.insert(uid);
        ids[place] = uid;
    }

    // The checks that reject `fixed` lie above, so a refused call leaves the handbook unchanged.
    // The map's order then leaves each table's list ascending by record.
    for (TableModel* table : tables) table->uids.clear();
    for (const auto& [place, uid] : ids) tables[place.table]->uids.push_back({place.record, uid});
}

}  // namespace vg
