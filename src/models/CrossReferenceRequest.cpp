/*
 * Turns a navigation place into a grid request and picks the key text table by where the grid's
 * table lies in the handbook.
 */
#include "models/CrossReferenceRequest.h"

#include "database/ContentDatabase.h"
#include "database/CrossReferenceLayout.h"

namespace vg {

CrossReferenceRequest CrossReferenceRequest::ForPlace(ContentDatabase& database,
                                                      const PlaceRequest& place) {
    CrossReferenceRequest request;
    request.table = place.Table();
    // Both numbers are taken together or not at all, so a lone group key is ignored and the whole
    // grid is asked for.
    if (place.records.size() >= 2) {
        request.groupKey = place.records[0];
        request.tableMode = place.records[1];
    }
    request.keyTable = KeyTableFor(database, request.table);
    return request;
}

int CrossReferenceRequest::KeyTableFor(ContentDatabase& database, int table) {
    // Both ends of the range count as inside it.
    const bool ownKey = database.FindTable(kKeyT04FirstTable) <= table &&
                        table <= database.FindTable(kKeyT04LastTable);
    return database.FindTable(ownKey ? kGridKeyTableT04 : kGridKeyTable);
}

}  // namespace vg
