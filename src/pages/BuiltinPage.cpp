/*
 * Wraps a text held in the program in the common page frame and hands it to the HTML view.
 * LoadPlace takes the first record number as the page number and leaves the work to LoadPage.
 */
#include "pages/BuiltinPage.h"

#include <string_view>

namespace vg {

namespace {
struct Page {
    std::string_view title;
    std::string_view body;
};

// The position in this array is the page number, so inserting a page before another changes the
// number that reaches it.
constexpr Page kPages[] = {
    {"About the Vantrel Guide",
     "<BR><CENTER><B>Vantrel Guide to Antimicrobial Therapy</B><BR>2006 edition</CENTER><BR>"
     "This reader edition for Linux is made by ZELMOR, Inc. It shows the handbook's chapters, "
     "tables, index and tools exactly as published.<BR>"
     "<BR>Version: 6.1.0<BR>Build: May 25, 2006"},
};
}  // namespace

bool BuiltinPage::HasPage(int number) {
    return number >= 0 && number < static_cast<int>(std::size(kPages));
}

void BuiltinPage::LoadPage(int number) {
    if (!HasPage(number)) return;
    const Page& page = kPages[number];
    SetTitle(std::string(page.title));
    html_ = std::string(kPageFrameStart) + std::string(page.body) + std::string(kPageFrameEnd);
    composed_ = true;
    Load();
}

std::optional<std::string> BuiltinPage::LoadPlace(const PlaceRequest& place) {
    // Checked here too because LoadPage returns silently, and the title of an earlier page would
    // then be reported.
    if (!HasPage(place.FirstRecord())) return std::nullopt;
    LoadPage(place.FirstRecord());
    return CopyTitle();
}

}  // namespace vg
