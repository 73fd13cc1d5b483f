#include "pages/PageText.h"

#include "pages/PageComposers.h"
#include "pages/RouteTable.h"
#include "text/LinkAddress.h"

namespace vg {

std::optional<ComposedPage> ComposeLinkedPage(ContentDatabase& database, const PageDirectory& pages,
                                              std::string_view link) {
    std::optional<ParsedLink> parsed = ParseLinkAddress(link);
    if (!parsed) return std::nullopt;
    return ComposePlacePage(
        database, pages,
        {parsed->tableField, {static_cast<std::uint16_t>(parsed->record)}, parsed->anchor});
}

std::optional<ComposedPage> ComposePlacePage(ContentDatabase& database, const PageDirectory& pages,
                                             PlaceRequest place) {
    const PageRouter router(database, pages);
    RecordedPage page;
    for (int step = 0; step <= kMaxRedirects; ++step) {
        const PageRoute route = router.Resolve(
            place.tableField, static_cast<int>(place.records.size()), place.FirstRecord());
        if (route.kind == RouteKind::Redirect) {
            place = route.redirect;
            continue;
        }
        const std::unique_ptr<PageComposer> composer =
            MakePageComposer(RouteFor(route.kind).viewCode, database, page);
        if (!composer || !composer->LoadPlace(place) || page.loads == 0) return std::nullopt;
        return ComposedPage{page.title, page.html};
    }
    return std::nullopt;
}

}  // namespace vg
