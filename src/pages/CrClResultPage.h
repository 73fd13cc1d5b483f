#pragma once

#include <functional>
#include <optional>
#include <string>

#include "pages/CrClRecord.h"
#include "pages/PageComposer.h"

namespace vg {

// What the page can say only when it knows the inputs behind its result.
struct CrClResultExtras {
    // The clearance with the actual weight, when that weight is below the ideal one.
    std::optional<float> actualWeightClearance;
    // One plain line for a chart, copied by Ctrl+C when nothing is selected.
    std::string copyLine;
};

// The calculator's result: the clearance with its verdict, the ideal and actual weight, whether
// the weight was adjusted, and a link to the dosing page that fits the verdict.
class CrClResultPage : public PageComposer {
  public:
    static constexpr const char* kTitle = "Creatinine Clearance (CrCl) Calculator - results";
    // Clearances from here up are within normal limits.
    static constexpr double kNormalClearance = 90;

    // Looks the two dosing pages up once.
    CrClResultPage(ContentDatabase& database, HtmlPageTarget& target);

    // Nothing to show unless the place carries a result record; the title is the page's.
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    void Compose(const CrClResult& result, const CrClResultExtras& extras = {});

    // Where a result shown from a place finds its extras; the owner knows where the inputs
    // are kept. Unset, such a page has none.
    std::function<CrClResultExtras(const CrClResult&)> extrasOf;

    // The verdict takes the exact value, not the whole number shown.
    static bool IsNormal(const CrClResult& result);
    // The dosing page that fits the verdict; -1 when the handbook lacks it.
    int DosingTable(const CrClResult& result) const;

  private:
    int normalDosingTable_;
    int reducedDosingTable_;
};

}  // namespace vg
