#pragma once

#include "pages/PageComposer.h"

namespace vg {

// A table whose first text cell is a whole page of HTML.
class PlainTextPage : public PageComposer {
  public:
    PlainTextPage(ContentDatabase& database, HtmlPageTarget& target);

    void Compose(int tableField);
};

}  // namespace vg
