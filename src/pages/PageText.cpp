#include "pages/PageText.h"

#include "pages/BuiltinPage.h"
#include "pages/ContentPage.h"
#include "text/LinkAddress.h"
#include "database/PageKind.h"
#include "pages/PlacesListPage.h"
#include "pages/PlainTextPage.h"

namespace vg {

std::optional<ComposedPage> ComposeLinkedPage(ContentDatabase& database, const PageDirectory& pages,
                                              std::string_view link) {
    std::optional<ParsedLink> parsed = ParseLinkAddress(link);
    if (!parsed) return std::nullopt;
    PlaceRequest place{
        parsed->tableField, {static_cast<std::uint16_t>(parsed->record)}, parsed->anchor};
    PageRouter router(database, pages);
    for (int step = 0; step <= kMaxRedirects; ++step) {
        const int record = place.records.front();
        PageRoute route =
            router.Resolve(place.tableField, static_cast<int>(place.records.size()), record);
        RecordedPage page;
        switch (route.kind) {
            case RouteKind::Redirect:
                place = route.redirect;
                continue;
            case RouteKind::ContentPage: {
                ContentPage composer(database, page);
                composer.SetHideTitle(false);
                composer.SetEntry(route.table, record);
                composer.SetPageKind(kTablePage);
                composer.Compose();
                break;
            }
            case RouteKind::PlainText:
                PlainTextPage(database, page).Compose(place.tableField);
                break;
            case RouteKind::PlacesList:
                PlacesListPage(database, page).ComposePlaces(record);
                break;
            case RouteKind::BuiltinPage:
                BuiltinPage(page).LoadPage(record);
                break;
            default:
                return std::nullopt;
        }
        if (page.loads == 0) return std::nullopt;
        return ComposedPage{page.title, page.html};
    }
    return std::nullopt;
}

}  // namespace vg
