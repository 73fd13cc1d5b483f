#pragma once

#include "authoring/HandbookModel.h"

namespace vg::test {

// A small handbook laid out as the reader reads its pages, for the navigator, the composers
// and `vgtool page`. Table numbers (table field = number + 1):
//   0 Menu_01 (table page, 1 level: key, link, label)     1 Credits (plain text)
//   2 T_01, 3 T_02 (table page "Agents", 2 levels)         4 Links (plain text with anchors)
//   5 About, 6 AboutZELMOR, 7 LegitimacyNotice (plain text)
//   8 Index_01, 9 Index_02, 10 Index_labels (index)        11 Key_01 (key)
//   12 Fig_01 (figure)
// `numericIndexTargets` stores Index_01's target column as table fields instead of names.
HandbookModel ReaderHandbook(bool numericIndexTargets = false);

inline constexpr int kCreditsField = 2;
inline constexpr int kGroupsField = 3;
inline constexpr int kAgentsField = 4;
inline constexpr int kLinksField = 5;
inline constexpr int kIndexField = 9;
inline constexpr int kPlacesField = 10;
inline constexpr int kKeyField = 12;
inline constexpr int kFigureField = 13;

}  // namespace vg::test
