#include <gtest/gtest.h>

#include "database/ColumnType.h"
#include "database/ContentDatabase.h"
#include "pages/BuiltinPage.h"
#include "pages/ContentPage.h"
#include "pages/PageDirectory.h"
#include "pages/PlacesListPage.h"
#include "pages/PlainTextPage.h"
#include "support/Fixtures.h"
#include "support/ReaderHandbook.h"
#include "support/TempDir.h"

namespace vg {
namespace {

const std::string kFrameStart = "<HTML><BODY LINK=#086BE7><FONT FACE='PPC_Font2'>";
const std::string kFrameEnd = "</FONT></BODY></HTML>";
const std::string kHeading = "<B><FONT FACE='PPC_Font2' COLOR=#5589C4>";

class ComposerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Open(test::ReaderHandbook());
        ASSERT_TRUE(database_.IsValid());
    }

    // Replaces the fixture's handbook with another and opens it.
    void Open(const HandbookModel& handbook) {
        test::WriteHandbook(handbook, dir_.Path());
        database_.OpenDatabase(dir_.Path());
    }

    test::TempDir dir_;
    ContentDatabase database_;
    RecordedPage view_;
};

TEST_F(ComposerTest, ContentPageOfALastLevelEntry) {
    ContentPage page(database_, view_);
    page.SetHideTitle(false);
    page.SetEntry(3, 1);  // T_02, Penicillin G under Penicillins
    page.Compose();
    // Labelled fields with an empty one between them: anchors 0 and 1, a blank line after each
    // written field that is not in the last column.
    EXPECT_EQ(view_.html, kFrameStart + kHeading + "Penicillin G</FONT>:</B><BR><BR>" +
                              "<B><A NAME=\"0\"></A>Spectrum:</B> Streptococci<BR><BR>" +
                              "<B><A NAME=\"1\"></A>Comments:</B> Drug of choice" + kFrameEnd);
    EXPECT_EQ(view_.title, "Antimicrobial Agents: Penicillins");
    // What the jump list offers: entry e is the section anchored "e".
    EXPECT_EQ(page.Sections(), (std::vector<std::string>{"Spectrum", "Comments"}));
    EXPECT_FALSE(view_.hideTitle);
    EXPECT_EQ(page.TableField(), 4);
    EXPECT_TRUE(page.IsComposed());
    page.SetPlace(3, 4, 2);  // the same place key keeps the page
    EXPECT_TRUE(page.IsComposed());
    page.SetPlace(1, 2, 0);
    EXPECT_FALSE(page.IsComposed());
}

TEST_F(ComposerTest, ContentPageTitleEndingInColonGoesToTheHistoryWithoutIt) {
    ContentPage page(database_, view_);
    page.SetEntry(3, 3);  // Cefazolin under "Cephalosporins:"
    page.Compose();
    EXPECT_EQ(view_.title, "Antimicrobial Agents: Cephalosporins:");
    EXPECT_EQ(page.CopyTitle(), "Antimicrobial Agents: Cephalosporins");
    EXPECT_TRUE(view_.hideTitle);  // as constructed; the navigator clears it before composing
}

TEST_F(ComposerTest, ContentPageOfAnUpperLevelEntryReadsItsFirstChild) {
    // A level-1 entry of a two-level page: no breadcrumb, its name from column 1, the content
    // from its first child's row starting at column 3, which takes the list's leading label.
    ContentPage page(database_, view_);
    page.SetEntry(2, 4);
    page.Compose();
    EXPECT_EQ(view_.title, "Antimicrobial Agents");
    EXPECT_EQ(view_.html, kFrameStart + kHeading + "Overview</FONT>:</B><BR><BR>" +
                              "<B><A NAME=\"0\"></A>Spectrum:</B> General notes<BR><BR>" +
                              kFrameEnd);
}

TEST_F(ComposerTest, ContentPageOfAMissingEntryHasNoFields) {
    ContentPage page(database_, view_);
    page.SetEntry(3, 1);
    page.Compose();
    page.SetEntry(3, 40);
    page.Compose();
    EXPECT_EQ(view_.html, kFrameStart + kHeading + "</FONT>:</B><BR><BR>" + kFrameEnd);
    EXPECT_TRUE(page.Sections().empty());  // none left over from the page before
}

TEST_F(ComposerTest, PlainTextPageFramesTheFirstCell) {
    PlainTextPage page(database_, view_);
    page.Compose(test::kCreditsField);
    EXPECT_EQ(view_.title, "Credits");
    EXPECT_EQ(view_.html, kFrameStart + "<B>Credits</B> for the test handbook" + kFrameEnd);
    EXPECT_EQ(view_.loads, 1);
}

TEST_F(ComposerTest, PlainTextPageOfATableWithoutRowsIsEmpty) {
    HandbookModel handbook;
    handbook.pages.push_back({"Empty", 2001, {test::MakeTable("Empty", {kText})}});
    Open(handbook);
    PlainTextPage page(database_, view_);
    page.Compose(1);
    EXPECT_EQ(view_.html, kFrameStart + kFrameEnd);
}

TEST_F(ComposerTest, LongTitlesAreCutWholeCharactersToTheTitleField) {
    HandbookModel handbook;
    std::string title(254, 'a');
    title += "\xC3\xA9\xC3\xA9";  // the first é straddles byte 255
    handbook.pages.push_back({title, 2001, {test::MakeTable("Long", {kText}, {{test::Txt("x")}})}});
    Open(handbook);
    PlainTextPage page(database_, view_);
    page.Compose(1);
    EXPECT_EQ(view_.title, std::string(254, 'a'));
}

TEST_F(ComposerTest, BuiltinPageZeroAlwaysHasATitleBar) {
    view_.hideTitle = true;
    BuiltinPage page(database_, view_);
    page.LoadPage(0);
    EXPECT_FALSE(view_.hideTitle);
    EXPECT_EQ(view_.title, "About the Vantrel Guide");
    EXPECT_TRUE(view_.html.starts_with(kFrameStart));
    EXPECT_TRUE(view_.html.ends_with("<BR>Version: 6.1.0<BR>Build: May 25, 2006" + kFrameEnd));
    page.LoadPage(1);  // no such page: nothing changes
    EXPECT_EQ(view_.loads, 1);
    EXPECT_EQ(page.LoadPlace({0, {1}, std::nullopt}), std::nullopt);
    EXPECT_EQ(page.LoadPlace({0, {0}, std::nullopt}), "About the Vantrel Guide");
}

TEST_F(ComposerTest, PlacesListGroupsPlacesUnderTheirPages) {
    PlacesListPage page(database_, view_);
    EXPECT_EQ(page.ComposePlaces(1), 1);  // record 1: the first places row, of entry 2
    EXPECT_EQ(view_.title, "Streptococci");
    // Two places on the agents page, one on the credits page; the next entry's row is left out,
    // and an empty anchor gives a link without "#".
    EXPECT_EQ(view_.html,
              "<HTML><BODY LINK=#086BE7>"
              "<BR><B>Antimicrobial Agents</B><BR><MENU>"
              "<LI><A HREF='L040001#0'>Penicillin G, spectrum</A>"
              "<LI><A HREF='L040002'>Amoxicillin</A>"
              "</MENU><BR><B>Credits</B><BR><MENU>"
              "<LI><A HREF='L020000'>Credits</A>"
              "</MENU></BODY></HTML>");
}

TEST_F(ComposerTest, PlacesAlternatingBetweenPagesGetAHeadingAtEveryChange) {
    HandbookModel handbook = test::ReaderHandbook();
    auto& places = handbook.pages[7].tables[1].rows;
    std::swap(places[1], places[2]);  // agents, credits, agents
    Open(handbook);
    PlacesListPage page(database_, view_);
    page.ComposePlaces(1);
    std::size_t headings = 0;
    for (std::size_t at = view_.html.find("<BR><B>"); at != std::string::npos;
         at = view_.html.find("<BR><B>", at + 1))
        ++headings;
    EXPECT_EQ(headings, 3u);
}

}  // namespace
}  // namespace vg
