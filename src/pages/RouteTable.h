#pragma once

#include <string_view>

#include "pages/PageRoute.h"
#include "pages/ViewCode.h"

namespace vg {

// How a route is shown: by the view of a view code, and whether the visit is recorded in the
// history (under a fixed title, or under the title the view reports). Routes of the table that
// no view shows (kViewNone) show nothing new.
struct RouteRow {
    RouteKind kind;
    int viewCode;
    bool recordsHistory;
    std::string_view fixedTitle;  // empty: the view's own title
};

// The row of a route kind; every kind has one.
const RouteRow& RouteFor(RouteKind kind);

}  // namespace vg
