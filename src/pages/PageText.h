#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pages/PageRoute.h"

namespace vg {

class ContentDatabase;
class PageDirectory;

// A page as the HTML view receives it.
struct ComposedPage {
    std::string title;
    std::string html;
};

// Composes the page a place shows through the HTML view, following direct links and index
// entries as the navigator does; nothing when another view shows the place.
std::optional<ComposedPage> ComposePlacePage(ContentDatabase& database, const PageDirectory& pages,
                                             PlaceRequest place);

// The same for the place a link address names.
std::optional<ComposedPage> ComposeLinkedPage(ContentDatabase& database, const PageDirectory& pages,
                                              std::string_view link);

}  // namespace vg
