#pragma once

#include <optional>

#include "models/History.h"
#include "pages/CrClRecord.h"

namespace vg {

// The inputs behind a result page, from the history: the nearest calculator entry at or before
// the current one whose inputs give exactly this result. The result record alone does not say
// the age, sex or creatinine; the calculator's entry, which the calculation leaves just before
// its result, does. Nothing when no entry gives this result.
std::optional<CrClInputs> FindCrClInputs(const History& history, const CrClResult& result,
                                         int calculatorField);

}  // namespace vg
