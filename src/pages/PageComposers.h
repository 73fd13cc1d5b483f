#pragma once

#include <memory>

#include "pages/PageComposer.h"
#include "pages/ViewCode.h"

namespace vg {

// The view codes of the page composers, in the order of the reader's view table.
inline constexpr int kPageComposerCodes[] = {kViewCrClResult, kViewPlainText, kViewPlacesList,
                                             kViewContentPage, kViewBuiltinPage};

// The page composer whose pages the view code shows, loading into `target`; null for a code no
// composer has. The reader's view table and `vgtool page` take the same composers.
std::unique_ptr<PageComposer> MakePageComposer(int viewCode, ContentDatabase& database,
                                               HtmlPageTarget& target);

}  // namespace vg
