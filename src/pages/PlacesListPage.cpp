#include "pages/PlacesListPage.h"

#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "text/LinkAddress.h"
#include "database/PageKind.h"

namespace vg {

namespace {
// Columns of the entries, places and labels tables.
constexpr int kEntryLabel = 2;
constexpr int kPlaceEntry = 0;
constexpr int kPlaceLabel = 3;
constexpr int kPlaceTableField = 4;
constexpr int kPlaceRecord = 5;
constexpr int kPlaceAnchor = 6;
constexpr int kLabelText = 1;
}  // namespace

PlacesListPage::PlacesListPage(ContentDatabase& database, HtmlPageTarget& target)
    : PageComposer(database, target),
      labels_(database),
      entries_(database),
      places_(database) {
    const int entries = database.FirstTableOfKind(kIndexPage);
    if (entries < 0) return;
    entries_.OpenTable(entries);
    places_.OpenTable(entries + 1);
    labels_.OpenTable(entries + 2);
}

std::string PlacesListPage::Label(std::int64_t labelRecord) const {
    std::string text;
    labels_.ReadCell(text, kLabelText, static_cast<int>(labelRecord) - 1);
    return text;
}

int PlacesListPage::ComposePlaces(int record) {
    int row = record - 1;
    std::int64_t entry = 0;
    places_.ReadCell(entry, kPlaceEntry, row);
    std::int64_t entryLabel = 0;
    entries_.ReadCell(entryLabel, kEntryLabel, static_cast<int>(entry) - 1);
    SetTitle(Label(entryLabel));

    html_ = "<HTML><BODY LINK=#086BE7>";
    constexpr int kNoPage = -1;
    int previousPage = kNoPage;
    for (; row >= 0 && row < static_cast<int>(places_.RowCount()) &&
           places_.CompareCell(kPlaceEntry, row, CellKey(entry), kUInt16) == 0;
         ++row) {
        std::int64_t tableField = 0;
        std::int64_t placeRecord = 0;
        std::string anchor;
        places_.ReadCell(tableField, kPlaceTableField, row);
        places_.ReadCell(placeRecord, kPlaceRecord, row);
        places_.ReadCell(anchor, kPlaceAnchor, row);

        const int page = Database().PageOfTable(static_cast<int>(tableField) - 1);
        if (page != previousPage) {
            if (previousPage != kNoPage) html_ += "</MENU>";
            html_ += "<BR><B>" + Database().PageTitle(static_cast<int>(tableField) - 1) + "</B><BR>";
            if (page != kNoPage) html_ += "<MENU>";
            previousPage = page;
        }
        html_ +=
            "<LI><A HREF='" +
            MakeLinkAddress(static_cast<int>(tableField), static_cast<int>(placeRecord), anchor) +
            "'>";
        std::int64_t placeLabel = 0;
        places_.ReadCell(placeLabel, kPlaceLabel, row);
        html_ += Label(placeLabel) + "</A>";
    }
    html_ += "</MENU></BODY></HTML>";
    composed_ = true;
    Load();
    return 1;
}

std::optional<std::string> PlacesListPage::LoadPlace(const PlaceRequest& place) {
    ComposePlaces(place.FirstRecord());
    return Title();
}

}  // namespace vg
