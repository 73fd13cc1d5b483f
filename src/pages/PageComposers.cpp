#include "pages/PageComposers.h"

#include "pages/BuiltinPage.h"
#include "pages/ContentPage.h"
#include "pages/CrClResultPage.h"
#include "pages/PlacesListPage.h"
#include "pages/PlainTextPage.h"

namespace vg {

std::unique_ptr<PageComposer> MakePageComposer(int viewCode, ContentDatabase& database,
                                               HtmlPageTarget& target) {
    switch (viewCode) {
        case kViewCrClResult:
            return std::make_unique<CrClResultPage>(database, target);
        case kViewPlainText:
            return std::make_unique<PlainTextPage>(database, target);
        case kViewPlacesList:
            return std::make_unique<PlacesListPage>(database, target);
        case kViewContentPage:
            return std::make_unique<ContentPage>(database, target);
        case kViewBuiltinPage:
            return std::make_unique<BuiltinPage>(database, target);
        default:
            return nullptr;
    }
}

}  // namespace vg
