/*
 * Creates one composer for each view code listed. All share one database and one target, which
 * they hold by reference and which must outlive the returned rows; the rows own the composers.
 */
#include "pages/PageComposers.h"

#include "pages/BuiltinPage.h"
#include "pages/ContentPage.h"
#include "pages/CrClResultPage.h"
#include "pages/PlacesListPage.h"
#include "pages/PlainTextPage.h"
#include "pages/ViewCode.h"

namespace vg {

std::vector<ComposerRow> MakePageComposers(ContentDatabase& database, HtmlPageTarget& target) {
    std::vector<ComposerRow> rows;
    // This constructor already looks up tables, so the database has to be ready for reading.
    rows.push_back({kViewCrClResult, std::make_unique<CrClResultPage>(database, target)});
    rows.push_back({kViewPlainText, std::make_unique<PlainTextPage>(database, target)});
    rows.push_back({kViewPlacesList, std::make_unique<PlacesListPage>(database, target)});
    rows.push_back({kViewContentPage, std::make_unique<ContentPage>(database, target)});
    rows.push_back({kViewBuiltinPage, std::make_unique<BuiltinPage>(database, target)});
    return rows;
}

}  // namespace vg
