#pragma once

#include "authoring/CheckContext.h"

namespace vg {

// Checks the tables of one page against the layout that the view for its kind reads.
void CheckPageLayout(CheckContext& context, const CheckedPage& page);

}  // namespace vg
