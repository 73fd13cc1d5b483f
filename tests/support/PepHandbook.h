#pragma once

#include "authoring/HandbookModel.h"

namespace vg::test {

// A decision tool page "PEP_01" (tables 0 to 8): exposure with a follow-up question for two
// answers and a direct final answer for the third, one answer without a code; status with two
// answers; four recommendations, one of them linking into the handbook.
PageModel PepPage();
// The tool alone, with a plain page "Target" (table 9) its link leads to.
HandbookModel PepHandbook();

}  // namespace vg::test
