#pragma once

#include <memory>
#include <string>

#include "pages/HtmlPageTarget.h"
#include "database/TableReader.h"

namespace vg {

// The page for an index entry with several places: every place as a link, grouped under the
// titles of the pages the places lie on.
class PlacesListPage {
  public:
    PlacesListPage(ContentDatabase& database, HtmlPageTarget& target);
    virtual ~PlacesListPage() = default;

    // Composes the page of the entry that places row record - 1 belongs to and loads it.
    int ComposePlaces(int record);
    const std::string& PageTitle() const { return title_; }
    const std::string& Html() const { return html_; }
    void Show(int command) { target_.Show(command); }

  private:
    std::string Label(std::int64_t labelRecord) const;

    ContentDatabase& database_;
    HtmlPageTarget& target_;
    TableReader labels_;
    TableReader entries_;
    TableReader places_;
    std::string title_;
    std::string html_;
};

}  // namespace vg
