#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "database/ColumnType.h"
#include "models/History.h"
#include "pages/ViewCode.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/CrossReferenceHandbook.h"
#include "support/Fixtures.h"
#include "support/ReaderFixture.h"
#include "text/LinkAddress.h"
#include "views/crossreftree/CrossReferenceTreeView.h"
#include "views/history/HistoryView.h"

namespace vg {
namespace {

using test::MakeTable;
using test::Num;
using test::Txt;

// The cross-reference pages and a tree with a pane after them.
HandbookModel Handbook() {
    HandbookModel handbook = test::CrossReferenceHandbook();
    TableModel organisms = MakeTable("P_02", {kUInt16, kUInt16, kText, kText},
                                     {{Num(1), Num(1), Txt("MSSA"), Txt("notes")}});
    organisms.labels = "Organism|Notes";
    handbook.pages.push_back(
        {"Pathogens",
         1000,
         {MakeTable("P_01", {kUInt16, kText}, {{Num(1), Txt("Gram-positive")}}), organisms}});
    return handbook;
}

class HistoryRoutesTest : public ::testing::Test {
  protected:
    void SetUp() override { reader_.Start(); }

    Navigator& nav() { return reader_.navigator(); }
    History& history() { return nav().History()->Model(); }
    // The entries oldest first, the current one marked.
    std::string Entries() {
        std::string list;
        const int current = history().EntryCount() - 1 - history().CurrentIndex();
        for (int at = 0; at < history().EntryCount(); ++at)
            list += std::string(at ? " | " : "") + (at == current ? "*" : "") +
                    history().Entries()[at].title;
        return list;
    }
    void TapGroup(const char* text) {
        TreeControl& tree = nav().Find<CrossReferenceTreeView>()->Tree();
        QTreeWidgetItem* item = tree.findItems(text, Qt::MatchExactly).value(0);
        ASSERT_TRUE(item);
        const QPoint at = tree.visualItemRect(item).topLeft() + QPoint(25, 5);
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
    }

    test::ReaderFixture reader_{Handbook()};
};

// Each route reached by Back, then another visit: the list always matches the screen, and the
// visit after Back is recorded whatever the route recorded for itself.
TEST_F(HistoryRoutesTest, BackThenAnotherVisitRecordsTheVisitOnEveryRoute) {
    struct Step {
        const char* what;
        std::function<void()> act;
        int viewCode;
        const char* entries;
    };
    const auto link = [this](const char* address) {
        return [=, this] { nav().FollowLink(address); };
    };
    const auto back = [this] { history().StepBack(); };
    const auto tap = [this](const char* group) { return [=, this] { TapGroup(group); }; };
    // Level 0 of the pane's tree has no record 9.
    const std::string missingRecord =
        MakeLinkAddress(reader_.program().database.FindTable("P_01") + 1, 9);
    const Step steps[] = {
        {"the selection tree", link("L010000"), kViewCrossReferenceTree,
         "Home | *Spectra: Test agents"},
        {"its grid", tap("Compare All"), kViewCrossReference,
         "Home | Spectra: Test agents | *Spectra: Compare All"},
        {"home", link("L000000"), kViewGroups,
         "Home | Spectra: Test agents | Spectra: Compare All | *Home"},
        {"back to the grid", back, kViewCrossReference,
         "Home | Spectra: Test agents | *Spectra: Compare All | Home"},
        {"home again", link("L000000"), kViewGroups,
         "Home | Spectra: Test agents | Spectra: Compare All | *Home"},
        {"back to the grid again", back, kViewCrossReference,
         "Home | Spectra: Test agents | *Spectra: Compare All | Home"},
        {"a group of the tree",
         [this] {
             nav().FollowLink("L010000");
             TapGroup("Beta-lactams");
         },
         kViewCrossReferenceTree,
         "Home | Spectra: Test agents | Spectra: Compare All | Spectra: Test agents | "
         "*Spectra: Beta-lactams"},
        {"home from the group", link("L000000"), kViewGroups,
         "Home | Spectra: Test agents | Spectra: Compare All | Spectra: Test agents | "
         "Spectra: Beta-lactams | *Home"},
        {"back to the group", back, kViewCrossReferenceTree,
         "Home | Spectra: Test agents | Spectra: Compare All | Spectra: Test agents | "
         "*Spectra: Beta-lactams | Home"},
        {"the tree page from the group", link("L010000"), kViewCrossReferenceTree,
         "Home | Spectra: Test agents | Spectra: Compare All | Spectra: Test agents | "
         "Spectra: Beta-lactams | *Spectra: Test agents"},
        // The tree shows with nothing chosen, and that is the place recorded.
        {"a pane tree's missing record", [&, this] { nav().FollowLink(missingRecord); },
         kViewTreeHtml,
         "Home | Spectra: Test agents | Spectra: Compare All | Spectra: Test agents | "
         "Spectra: Beta-lactams | Spectra: Test agents | *Pathogens"},
        {"back from it", back, kViewCrossReferenceTree,
         "Home | Spectra: Test agents | Spectra: Compare All | Spectra: Test agents | "
         "Spectra: Beta-lactams | *Spectra: Test agents | Pathogens"},
        {"forward to it", [this] { history().StepForward(); }, kViewTreeHtml,
         "Home | Spectra: Test agents | Spectra: Compare All | Spectra: Test agents | "
         "Spectra: Beta-lactams | Spectra: Test agents | *Pathogens"},
        {"home from it", link("L000000"), kViewGroups,
         "Home | Spectra: Test agents | Spectra: Compare All | Spectra: Test agents | "
         "Spectra: Beta-lactams | Spectra: Test agents | Pathogens | *Home"},
    };
    ASSERT_EQ(Entries(), "*Home");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(nav().CurrentViewCode(), step.viewCode);
        EXPECT_EQ(Entries(), step.entries);
        EXPECT_FALSE(history().SkipNext());
    }
}

}  // namespace
}  // namespace vg
