#pragma once

#include <cstdint>

#include "pages/PlaceRequest.h"

namespace vg {

class ContentDatabase;

// What a grid request asks for. Modes: all rows against all columns; the first hierarchy's
// group `groupKey` against all rows of the second (the grid transposed); all rows against the
// second hierarchy's group `groupKey`.
enum GridMode : std::uint16_t {
    kGridModeAll = 0,
    kGridModeTransposed = 1,
    kGridModeGroup = 2,
};

// A grid place as the navigator hands it to the grid: the table (any table of the page; the
// selection tree passes the cells table), the two record numbers of the place and the table whose
// text the Key button shows.
struct CrossReferenceRequest {
    int table = -1;
    std::uint16_t groupKey = 0;
    std::uint16_t tableMode = kGridModeAll;
    int keyTable = -1;

    // The request for a place with two record numbers (group key, table mode); a place with
    // fewer gives key and mode 0. The key table is the one of the table's page.
    static CrossReferenceRequest ForPlace(ContentDatabase& database, const PlaceRequest& place);
    // The table of the key text of a grid on `table`, -1 when the handbook has none.
    static int KeyTableFor(ContentDatabase& database, int table);
};

// What the navigator loads a grid request into: the grid view.
class CrossReferenceLoader {
  public:
    virtual ~CrossReferenceLoader() = default;
    virtual void LoadTable(const CrossReferenceRequest& request) = 0;
};

}  // namespace vg
