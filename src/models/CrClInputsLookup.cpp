#include "models/CrClInputsLookup.h"

#include "models/CrClCalculation.h"

namespace vg {

std::optional<CrClInputs> FindCrClInputs(const History& history, const CrClResult& result,
                                         int calculatorField) {
    if (history.CurrentIndex() < 0) return std::nullopt;
    const auto& entries = history.Entries();
    const auto expected = result.ToRecords();
    for (int at = history.EntryCount() - 1 - history.CurrentIndex(); at >= 0; --at) {
        const HistoryEntry& entry = entries[at];
        if (entry.tableField != calculatorField) continue;
        const std::optional<CrClInputs> inputs = CrClInputs::FromRecords(entry.records);
        if (inputs && CrClCalculation::Calculate(*inputs).ToRecords() == expected) return inputs;
    }
    return std::nullopt;
}

}  // namespace vg
