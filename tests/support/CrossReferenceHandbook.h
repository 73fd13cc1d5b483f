#pragma once

#include "authoring/HandbookModel.h"

namespace vg::test {

// Cross-reference pages for the grid and its selection tree:
// - "Spectra: Test agents" (tables 0 to 6, named as the antibacterial tables so that their grid
//   has the key "CRTInfoT04"): rows by class (0), group (1; one group unnamed, and the second
//   class's first group unnamed too) and drug (2, five drugs, the last with a footnote link);
//   columns by organism group (3) and organism (4, eight organisms in three groups); cells (5,
//   "d<drug>o<organism>", one cell with two one-character links); footnotes (6).
// - "CRTInfo" (table 7): the general key text.
// - "Flat: One level" (tables 8 to 10): one level on each side, the second row's label empty.
// - "Broken: No cells" (tables 11, 12): no role-99 table.
// - "CRTInfoT04" (table 13): the antibacterial key text.
HandbookModel CrossReferenceHandbook();

}  // namespace vg::test
