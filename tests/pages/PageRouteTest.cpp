#include <gtest/gtest.h>

#include "database/ContentDatabase.h"
#include "pages/PageDirectory.h"
#include "pages/PageRoute.h"
#include "pages/TableLinks.h"
#include "support/Fixtures.h"
#include "support/ReaderHandbook.h"
#include "support/ReaderHandbookTest.h"
#include "support/TempDir.h"

namespace vg {
namespace {

using RouteTest = test::ReaderHandbookTest;

TEST_P(RouteTest, EachKindGoesToItsView) {
    PageRouter router(database_, pages_);
    const int notes = *pages_.Find("Notes") + 1;
    struct Case {
        int tableField;
        int recordCount;
        int record;
        RouteKind kind;
    };
    const Case cases[] = {
        {0, 1, 0, RouteKind::Home},
        {test::kCreditsField, 1, 0, RouteKind::PlainText},
        {test::kAgentsField, 1, 1, RouteKind::ContentPage},  // a leaf
        {test::kGroupsField, 1, 1, RouteKind::TableTree},    // has labelled children
        {test::kGroupsField, 1, 0, RouteKind::TableTree},    // the page as a whole
        {test::kGroupsField, 1, 4, RouteKind::ContentPage},  // its only child has no label
        {test::kAgentsField, 1, 4, RouteKind::Redirect},     // a leaf with a link
        {1, 1, 3, RouteKind::IgnoredLink},                   // its link is too short to read
        {test::kIndexField, 1, 0, RouteKind::IndexView},
        {test::kIndexField, 1, 1, RouteKind::Redirect},
        {test::kPlacesField, 1, 1, RouteKind::PlacesList},
        {test::kKeyField, 1, 0, RouteKind::Key},
        {test::kFigureField, 1, 1, RouteKind::Figure},
        {notes, 1, 0, RouteKind::NoteList},
        {notes, 1, 3, RouteKind::NoteForm},
        {*pages_.Find("DifferentPlaces") + 1, 1, 0, RouteKind::BuiltinPage},
        {*pages_.Find("NewNote") + 1, 1, 1, RouteKind::NewNote},
        {*pages_.Find("Search") + 1, 1, 0, RouteKind::Search},
        {200, 1, 0, RouteKind::UnknownProgramPage},  // no such table: kind 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(router.Resolve(c.tableField, c.recordCount, c.record).kind, c.kind)
            << "table field " << c.tableField << " record " << c.record;
}

TEST_P(RouteTest, IndexEntryTargetIsReadByItsColumnType) {
    // Some editions name the target table, others store its table field: both lead to T_02.
    PageRouter router(database_, pages_);
    PageRoute route = router.Resolve(test::kIndexField, 1, 1);
    ASSERT_EQ(route.kind, RouteKind::Redirect);
    EXPECT_EQ(route.redirect.tableField, test::kAgentsField);
    EXPECT_EQ(route.redirect.records, std::vector<std::uint16_t>{1});
    EXPECT_EQ(route.redirect.anchor, "1");
    PageRoute places = router.Resolve(test::kIndexField, 1, 2);
    EXPECT_EQ(places.redirect.tableField, test::kPlacesField);
    EXPECT_EQ(places.redirect.anchor, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(NamedAndNumbered, RouteTest, ::testing::Bool());

TEST(TableLinks, DirectLinksAndChildren) {
    test::TempDir dir;
    test::WriteHandbook(test::ReaderHandbook(), dir.Path());
    ContentDatabase database;
    database.OpenDatabase(dir.Path());
    EXPECT_EQ(FindDirectLink(database, test::kAgentsField, 4), "L020000");
    EXPECT_EQ(FindDirectLink(database, test::kAgentsField, 1), std::nullopt);   // empty link
    EXPECT_EQ(FindDirectLink(database, test::kGroupsField, 3), std::nullopt);   // labelled child
    EXPECT_EQ(FindDirectLink(database, test::kCreditsField, 1), std::nullopt);  // not a table page
    EXPECT_EQ(FindDirectLink(database, 1, 1), "L030000");                       // one-level menu
    EXPECT_TRUE(HasChildren(database, test::kGroupsField, 1));
    EXPECT_FALSE(HasChildren(database, test::kGroupsField, 4));  // child without label
    EXPECT_FALSE(HasChildren(database, test::kAgentsField, 1));  // last level
}

}  // namespace
}  // namespace vg
