#pragma once

#include "pages/PageComposer.h"

namespace vg {

// The text pages that come with the program rather than with the handbook.
class BuiltinPage : public PageComposer {
  public:
    BuiltinPage(ContentDatabase& database, HtmlPageTarget& target)
        : PageComposer(database, target) {}

    // Does nothing for a page number the program does not have.
    void LoadPage(int number);
    // Built-in page r for record r; nothing for a number the program does not have.
    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;

    static bool HasPage(int number);
};

}  // namespace vg
