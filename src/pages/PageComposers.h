#pragma once

#include <memory>
#include <vector>

#include "pages/PageComposer.h"

namespace vg {

// A page composer and the view code that shows its pages.
struct ComposerRow {
    int viewCode;
    std::unique_ptr<PageComposer> composer;
};

// Every page composer, all loading into one HTML view: the reader's view table and `vgtool
// page` take the same set.
std::vector<ComposerRow> MakePageComposers(ContentDatabase& database, HtmlPageTarget& target);

}  // namespace vg
