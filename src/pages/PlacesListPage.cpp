/*
 * Lists the places of one index entry as links, using three tables that lie at fixed offsets from
 * the first index table. The constructor opens them, and ComposePlaces goes from a place row to
 * its entry, takes the title from there and walks the rows that follow. Record numbers in these
 * tables count from 1, rows from 0.
 */
#include "pages/PlacesListPage.h"

#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "database/IndexLayout.h"
#include "database/PageKind.h"
#include "text/LinkAddress.h"

namespace vg {

PlacesListPage::PlacesListPage(ContentDatabase& database, HtmlPageTarget& target)
    : PageComposer(database, target), labels_(database), entries_(database), places_(database) {
    const int entries = database.FirstTableOfKind(kIndexPage);
    // With no index table the readers stay unopened.
    if (entries < 0) return;
    entries_.OpenTable(entries);
    places_.OpenTable(entries + kIndexPlacesOffset);
    labels_.OpenTable(entries + kIndexLabelsOffset);
}

std::string PlacesListPage::Label(std::int64_t labelRecord) const {
    std::string text;
    labels_.ReadCell(text, kIndexLabelText, static_cast<int>(labelRecord) - 1);
    return text;
}

int PlacesListPage::ComposePlaces(int record) {
    // The walk goes forward from this row, so earlier places of the same entry are not listed.
    int row = record - 1;
    std::int64_t entry = 0;
    places_.ReadCell(entry, kIndexPlaceEntry, row);
    std::int64_t entryLabel = 0;
    entries_.ReadCell(entryLabel, kIndexEntryLabel, static_cast<int>(entry) - 1);
    SetTitle(Label(entryLabel));

    html_ = "<HTML><BODY LINK=#086BE7>";
    constexpr int kNoPage = -1;
    int previousPage = kNoPage;
    // Stops at the first row of another entry, which relies on the places of an entry lying next
    // to each other.
    for (; row >= 0 && row < static_cast<int>(places_.RowCount()) &&
           places_.CompareCell(kIndexPlaceEntry, row, CellKey(entry), kUInt16) == 0;
         ++row) {
        std::int64_t tableField = 0;
        std::int64_t placeRecord = 0;
        std::string anchor;
        places_.ReadCell(tableField, kIndexPlaceTableField, row);
        places_.ReadCell(placeRecord, kIndexPlaceRecord, row);
        places_.ReadCell(anchor, kIndexPlaceAnchor, row);

        const int page = Database().PageOfTable(static_cast<int>(tableField) - 1);
        // A heading is written when the page changes: places on pages 3, 3, 5 give two headings,
        // but 3, 5, 3 would give three.
        if (page != previousPage) {
            if (previousPage != kNoPage) html_ += "</MENU>";
            html_ +=
                "<BR><B>" + Database().PageTitle(static_cast<int>(tableField) - 1) + "</B><BR>";
            if (page != kNoPage) html_ += "<MENU>";
            previousPage = page;
        }
        html_ +=
            "<LI><A HREF='" +
            MakeLinkAddress(static_cast<int>(tableField), static_cast<int>(placeRecord), anchor) +
            "'>";
        std::int64_t placeLabel = 0;
        places_.ReadCell(placeLabel, kIndexPlaceLabel, row);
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
