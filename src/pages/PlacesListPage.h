#pragma once

#include <string>

#include "database/TableReader.h"
#include "pages/PageComposer.h"

namespace vg {

// The page for an index entry with several places: every place as a link, grouped under the
// titles of the pages the places lie on.
class PlacesListPage : public PageComposer {
  public:
    PlacesListPage(ContentDatabase& database, HtmlPageTarget& target);

    // Composes the page of the entry that places row record - 1 belongs to and loads it.
    int ComposePlaces(int record);
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;

  private:
    std::string Label(std::int64_t labelRecord) const;

    TableReader labels_;
    TableReader entries_;
    TableReader places_;
};

}  // namespace vg
