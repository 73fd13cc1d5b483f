/*
 * Shows a table page by wrapping the HTML held in a single cell between the shared frame strings.
 * LoadPlace composes and loads first, then moves to the anchor.
 */
#include "pages/PlainTextPage.h"

#include "database/ContentDatabase.h"
#include "database/PlainTextLayout.h"
#include "database/TableReader.h"

namespace vg {

PlainTextPage::PlainTextPage(ContentDatabase& database, HtmlPageTarget& target)
    : PageComposer(database, target) {
    SetHideTitle(false);
}

std::optional<std::string> PlainTextPage::LoadPlace(const PlaceRequest& place) {
    Compose(place.tableField);
    // Must follow Compose, since the anchor belongs to the page just loaded.
    if (place.anchor) GoToAnchor(*place.anchor);
    return CopyTitle();
}

void PlainTextPage::Compose(int tableField) {
    const int table = tableField - 1;
    TableReader reader(Database(), table);
    SetPlace(table, tableField, 0);
    SetTitle(Database().PageTitle(table));
    std::string text;
    // The cell is inserted unescaped because it already holds markup.
    reader.ReadCell(text, kPlainTextColumn, kPlainTextRow);
    html_ = std::string(kPageFrameStart) + text + std::string(kPageFrameEnd);
    composed_ = true;
    Load();
}

}  // namespace vg
