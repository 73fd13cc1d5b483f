#pragma once

#include "pages/PageComposer.h"

namespace vg {

// A table whose first text cell is a whole page of HTML.
class PlainTextPage : public PageComposer {
  public:
    PlainTextPage(ContentDatabase& database, HtmlPageTarget& target);

    void Compose(int tableField);
    // The table's page, scrolled to the place's anchor when it has one.
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
};

}  // namespace vg
