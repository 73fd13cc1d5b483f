#include "pages/CrClResultPage.h"

#include "database/ContentDatabase.h"
#include "pages/PageDirectory.h"
#include "text/LinkAddress.h"

namespace vg {

CrClResultPage::CrClResultPage(ContentDatabase& database, HtmlPageTarget& target)
    : PageComposer(database, target),
      normalDosingTable_(database.FindTable(PageDirectory::kNormalDosing)),
      reducedDosingTable_(database.FindTable(PageDirectory::kReducedDosing)) {
    SetHideTitle(false);
}

std::optional<std::string> CrClResultPage::LoadPlace(const PlaceRequest& place) {
    const std::optional<CrClResult> result = CrClResult::FromRecords(place.records);
    if (!result) return std::nullopt;
    Compose(*result, extrasOf ? extrasOf(*result) : CrClResultExtras{});
    return CopyTitle();
}

bool CrClResultPage::IsNormal(const CrClResult& result) {
    return static_cast<double>(result.clearance) >= kNormalClearance;
}

int CrClResultPage::DosingTable(const CrClResult& result) const {
    return IsNormal(result) ? normalDosingTable_ : reducedDosingTable_;
}

void CrClResultPage::Compose(const CrClResult& result, const CrClResultExtras& extras) {
    const bool normal = IsNormal(result);
    const std::string clearance = FormatWhole(result.clearance);
    SetTitle(kTitle);
    html_ = "<HTML><BODY LINK=#086BE7><B>Creatinine Clearance </B><BR><blockquote>";
    html_ += normal ? "Within normal limits: " + clearance + "ml/min"
                    : clearance + "ml/min. Abnormal level.";
    html_ += "</blockquote><BR><BR><B>Ideal Body Weight </B><BR><blockquote>" +
             FormatWhole(result.idealWeight) +
             "kg. Actual Weight: " + FormatWhole(result.actualWeight) +
             "kg. </blockquote><BR><BR><B>Obesity Adjustment: </B><BR>";
    // "appropiately" is the page's own wording.
    html_ +=
        NeedsObesityAdjustment(result.actualWeight, result.idealWeight)
            ? "<blockquote>Yes, adjusted appropiately for CrCl estimation.</blockquote><BR><BR>"
            : "<blockquote>None required.</blockquote><BR><BR>";
    // The published method takes the ideal weight also for a lighter patient; the page says
    // what the actual weight would give, as the two may fall either side of a dosing cut-off.
    if (extras.actualWeightClearance)
        html_ +=
            "<B>Note: </B><BR><blockquote>The actual weight is below the ideal body weight, "
            "so this estimate may be high. With the actual weight: " +
            FormatWhole(*extras.actualWeightClearance) + "ml/min.</blockquote><BR><BR>";
    // A handbook without the dosing page gets no link rather than one to the home page.
    const int dosingTable = DosingTable(result);
    if (dosingTable >= 0)
        html_ += "<A HREF='" + MakeLinkAddress(dosingTable + 1, 0) + "'>" +
                 Database().PageTitle(dosingTable) + "</A>";
    html_ += "</BODY></HTML>";
    copyText_ = extras.copyLine;
    composed_ = true;
    Load();
}

}  // namespace vg
