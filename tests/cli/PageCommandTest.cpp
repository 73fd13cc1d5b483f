/*
 * Checks which links the page command prints as HTML and which status it gives for the others.
 * Page runs the tool on one link and leaves both outputs in the fixture's streams, where the tests
 * read them. SetUp writes a new handbook for each test, so a test may overwrite it with a changed
 * one.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/VgTool.h"
#include "support/Fixtures.h"
#include "support/ReaderHandbook.h"
#include "support/TempDir.h"

namespace vg {
namespace {

class PageCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { test::WriteHandbook(test::ReaderHandbook(), dir_.Path()); }

    int Page(const std::string& link) {
        // Both streams outlive a call, so they are emptied first; otherwise the text of an earlier
        // link would be compared again.
        out_.str("");
        err_.str("");
        return RunVgtool({"--content", dir_.Path().string(), "page", link}, out_, err_);
    }

    test::TempDir dir_;
    std::ostringstream out_, err_;
};

TEST_F(PageCommandTest, PrintsTitleThenHtmlOfEveryHtmlPage) {
    const std::string frame = "<HTML><BODY LINK=#086BE7><FONT FACE='PPC_Font2'>";
    struct Case {
        std::string link;
        std::string firstLines;
    };
    const Case cases[] = {
        {"L020000", "Credits\n" + frame + "<B>Credits</B>"},
        {"L040002", "Antimicrobial Agents: Penicillins\n" + frame},
        {"L040004", "Credits\n" + frame},                               // a direct link, followed
        {"L090001", "Antimicrobial Agents: Penicillins\n" + frame},     // an index entry's target
        {"L0a0001", "Streptococci\n<HTML><BODY LINK=#086BE7><BR><B>"},  // places list
        {"L130000", "About the Vantrel Guide\n" + frame},               // DifferentPlaces
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Page(c.link), 0) << c.link << err_.str();
        EXPECT_TRUE(out_.str().starts_with(c.firstLines)) << c.link << ": " << out_.str();
        EXPECT_TRUE(out_.str().ends_with("</HTML>\n")) << c.link;
    }
}

TEST_F(PageCommandTest, OtherViewsAreNotHtml) {
    for (const char* link : {"L000000", "L030000", "L030001", "L090000", "L0c0000", "L0d0001"}) {
        EXPECT_EQ(Page(link), 3) << link;
        EXPECT_EQ(err_.str(), "not shown as an HTML page\n");
        EXPECT_EQ(out_.str(), "");
    }
    // A link that is too short is a usage error, 64, while a well-formed link to another kind of
    // view gives 3.
    EXPECT_EQ(Page("L0200"), 64);
}

// The cell that holds the link is pointed back at its own page. Following it must stop with status
// 3 instead of looping.
TEST_F(PageCommandTest, ADirectLinkToItselfEnds) {
    HandbookModel handbook = test::ReaderHandbook();
    handbook.pages[2].tables[1].rows[3][2] = test::Txt("L040004");
    test::WriteHandbook(handbook, dir_.Path());
    EXPECT_EQ(Page("L040004"), 3);
}

}  // namespace
}  // namespace vg
