#include <gtest/gtest.h>

#include "pages/PageSanitiser.h"

namespace vg {
namespace {

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

std::string NestedTables(int depth, std::string_view cell) {
    return Repeat("<TABLE><TR><TD>", depth) + std::string(cell) +
           Repeat("</TD></TR></TABLE>", depth);
}

TEST(PageSanitiserTest, TablesNestUpToEightDeep) {
    const std::string eight = NestedTables(8, "cell");
    EXPECT_EQ(PageSanitiser::Sanitise(eight), eight);
    EXPECT_EQ(PageSanitiser::Inspect(eight).tableDepth, 8);

    const std::string nine = NestedTables(9, "cell");
    EXPECT_EQ(PageSanitiser::Inspect(nine).tableDepth, 9);
    // The ninth table's markup goes, its row and cell leave a space each, and its text stays.
    EXPECT_EQ(PageSanitiser::Sanitise(nine),
              Repeat("<TABLE><TR><TD>", 8) + "  cell" + Repeat("</TD></TR></TABLE>", 8));
    const std::string deep = NestedTables(4369, "deep");
    EXPECT_EQ(PageSanitiser::Inspect(PageSanitiser::Sanitise(deep)).tableDepth, 8);
}

// The viewer's parser opens tables and rows unasked, and closes tables around some markup by
// rules of its own. The sanitised page writes out what it opens and leaves out what it would
// place by those rules, so that the viewer nests as counted.
TEST(PageSanitiserTest, TableMarkupComesOutWhole) {
    struct Case {
        std::string html;
        std::string sanitised;
    };
    const Case cases[] = {
        {"<TD>a<TD>b", "<table><tr><TD>a<TD>b"},
        {"<TR><TD>a", "<table><TR><TD>a"},
        {"<TABLE><TD>a</TABLE>", "<TABLE><tr><TD>a</TABLE>"},
        {"<TABLE><TR><TABLE>", "<TABLE><TR><td><TABLE>"},
        {"<TABLE><TBODY><TR><TD>a</TD></TR></TBODY><CAPTION>c</CAPTION></TABLE>",
         "<TABLE><TR><TD>a</TD></TR>c</TABLE>"},
        {"<TD/>a<TR/>b<TABLE/>", " a b"},
        {"</TD></TR></TABLE>x", "x"},
        {"<TABLE><TR><TD>a</TD></TD></TR></TR></TABLE></TABLE>",
         "<TABLE><TR><TD>a</TD></TR></TABLE>"},
        // A table too deep to pass opens no cell around it for the end tags after it.
        {Repeat("<TABLE><TR><TD>", 7) + "<TABLE>x<TABLE><TR><TD>y</TD></TR></TABLE></TD>",
         Repeat("<TABLE><TR><TD>", 7) + "<TABLE>x  y"},
        {"< table ><tr><td>spaces", "< table ><tr><td>spaces"},  // a space may follow "<"
        // What the viewer would decode to a name of its own never reaches it.
        {"a<\"table\"><t&#97;ble><'td'><table/x></ table><>b", "ab"},
        // Quotes, comments and what follows the attributes hide a "<" from the viewer.
        {"<B title=\"<TABLE>\">q</B><B title='it\\'s <TD>'>e</B><!-- <TD> --><B <TD>>",
         "<B title=\"<TABLE>\">q</B><B title='it\\'s <TD>'>e</B><!-- <TD> --><B <TD>>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageSanitiser::Sanitise(c.html), c.sanitised) << c.html;
        EXPECT_EQ(PageSanitiser::Sanitise(c.sanitised), c.sanitised) << c.html;
        const std::string many = Repeat(c.html, 12);
        EXPECT_LE(PageSanitiser::Inspect(PageSanitiser::Sanitise(many)).tableDepth, 8) << c.html;
    }
    EXPECT_EQ(PageSanitiser::Inspect(Repeat("<TABLE><TD>", 5)).tableDepth, 5);
    EXPECT_EQ(PageSanitiser::Inspect(Repeat("<TABLE><TR><TD></TABLE>", 5)).tableDepth, 1);
    EXPECT_EQ(PageSanitiser::Inspect("<table\xC2\xA0><tr><td><table><tr><td>").tableDepth, 2);
}

TEST(PageSanitiserTest, LineBreaksPastTheLimitBecomeSpaces) {
    const std::string limit = Repeat("x<BR>", 20000);
    EXPECT_EQ(PageSanitiser::Sanitise(limit), limit);
    EXPECT_EQ(PageSanitiser::Inspect(limit).lineBreaks, 20000);

    const std::string over = Repeat("x<BR>", 20001);
    EXPECT_EQ(PageSanitiser::Inspect(over).lineBreaks, 20001);
    EXPECT_EQ(PageSanitiser::Sanitise(over), limit + "x ");

    const std::string blocks = Repeat("<P>p", 10000) + Repeat("<LI>i", 10000) + "<DIV>d<br/>e";
    EXPECT_EQ(PageSanitiser::Inspect(blocks).lineBreaks, 20002);
    EXPECT_EQ(PageSanitiser::Sanitise(blocks),
              Repeat("<P>p", 10000) + Repeat("<LI>i", 10000) + " d e");
    EXPECT_EQ(PageSanitiser::Inspect(Repeat("<BR>", 524000)).lineBreaks, 524000);
}

TEST(PageSanitiserTest, ReferencesAreFound) {
    const std::string page =
        "<IMG SRC=\"/etc/shadow\"><TABLE BACKGROUND='/tmp/fifo'><TR><TD>x</TD></TR></TABLE>"
        "<LINK REL=stylesheet HREF=sheet.css><BODY background=data:image/png;base64,AAAA>"
        "<P STYLE=\"background-image: url(/dev/zero)\">p</P>"
        "<STYLE>@import 'more.css'; td { background: URL(../x.png) }</STYLE>"
        "<A HREF='L020001'>a link is no reference</A>";
    const std::vector<std::string> expected = {
        "img src=\"/etc/shadow\"",   "table background=\"/tmp/fifo\"",
        "link href=\"sheet.css\"",   "body background=\"data:image/png;base64,AAAA\"",
        "p style url(/dev/zero)",    "style URL(../x.png)",
        "style @import 'more.css';",
    };
    EXPECT_EQ(PageSanitiser::Inspect(page).references, expected);
    EXPECT_TRUE(PageSanitiser::Inspect("<B>plain</B>").references.empty());
}

// The viewer's own style extensions can make a frame of any element, which nests like a table:
// styles that use them, or that hide what they say behind escapes, do not reach it.
TEST(PageSanitiserTest, OpaqueStylesAreDropped) {
    struct Case {
        std::string html;
        std::string sanitised;
    };
    const Case cases[] = {
        {"<DIV style=\"-qt-table-type: frame\">x</DIV>", "x</DIV>"},
        {"<DIV style=\"-Qt-\\74 able-type: frame\">x", "x"},
        {"<STYLE>div { -qt-table-type: frame }</STYLE>after", "after"},
        {"<STYLE>div { -qt-table-type: frame }", ""},
        {"<STYLE>b { color: &#114;ed }<TABLE></STYLE>after", "after"},
        {"<STYLE>b { color: red }<TABLE></STYLE>kept", "<STYLE>b { color: red }</STYLE>kept"},
        {"<STYLE>div { -q<B>t-table-type: frame }</STYLE>after", "after"},  // read as one text
        {"<FONT style=\"color: red\">kept</FONT>", "<FONT style=\"color: red\">kept</FONT>"},
        {"<STYLE/><B>closed at once</B>", "<STYLE/><B>closed at once</B>"},
    };
    for (const Case& c : cases) EXPECT_EQ(PageSanitiser::Sanitise(c.html), c.sanitised) << c.html;
}

TEST(PageSanitiserTest, OrdinaryPagesPassByteForByte) {
    const std::string page =
        "<HTML><BODY LINK=#086BE7><FONT FACE='PPC_Font2'><B><FONT FACE='PPC_Font2' "
        "COLOR=#5589C4>Amikacin</FONT>:</B><BR><BR><B><A NAME=\"0\"></A>Dose:</B> 15 mg/kg "
        "<5 mg & more <I>q24h</I><MENU><LI><A HREF='L05012c#2'>one</A></MENU><CENTER>\xC3\xA9"
        "</CENTER><BLOCKQUOTE>q</BLOCKQUOTE><TABLE BORDER=1><TR><TH>h</TH><TD>d</TD></TR></TABLE>"
        "</FONT></BODY></HTML>";
    EXPECT_EQ(PageSanitiser::Sanitise(page), page);
}

}  // namespace
}  // namespace vg
