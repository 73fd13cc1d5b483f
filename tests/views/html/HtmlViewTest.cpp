#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QWindow>

#include "platform/Screen.h"
#include "views/common/TitleStrip.h"
#include "views/common/ViewContext.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"

namespace vg {
namespace {

class HtmlViewTest : public ::testing::Test {
  protected:
    HtmlViewTest() : program_(ProgramPaths{}) {
        program_.viewRect = ViewArea();
        view_ = std::make_unique<HtmlView>(program_, nullptr, &program_.fonts.TitleFont());
    }

    void Load(std::string_view title, const std::string& html, bool hideTitle = false) {
        // Set on each load, so a title hidden by an earlier call comes back unless hiding is asked
        // for again.
        view_->SetHideTitle(hideTitle);
        view_->SetPage(title, html);
        view_->Show(1);
    }

    ViewContext program_;
    std::unique_ptr<HtmlView> view_;
};

TEST_F(HtmlViewTest, TitleStripOpensOnlyForTapsOnIt) {
    Load("A title long enough to need a second and a third line in the strip", "<HTML>x</HTML>");
    // The title must need more than the closed height, or an opened strip could not be told from a
    // closed one.
    ASSERT_GT(view_->TitleHeight(), 18);
    ASSERT_EQ(view_->TitleWidth(), 240);
    struct Case {
        QPoint at;
        bool opens;
    };
    // The limits are inclusive: row 17 and column 240 still open the strip, row 18 and column 241
    // do not. The active area thus reaches one row below the closed strip, whose last row is 16.
    const Case cases[] = {
        {{10, 17}, true}, {{10, 0}, true}, {{240, 5}, true}, {{10, 18}, false}, {{241, 5}, false}};
    for (const Case& c : cases) {
        QTest::mousePress(view_.get(), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(view_->TitleExpanded(), c.opens) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(view_->TitleBar()->height(), c.opens ? view_->TitleHeight() + 1 : 18);
        // The release closes an opened strip and is harmless after a press that missed it, so the
        // strip has its closed geometry again before the next case.
        QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, c.at);
        EXPECT_FALSE(view_->TitleExpanded());
        EXPECT_EQ(view_->TitleBar()->geometry(), QRect(-1, -1, 242, 18));
    }
}

// The opened strip is as tall as the measured lines, and every one of them is drawn: no blank
// band at the bottom where the drawing wrapped differently from the measure.
TEST_F(HtmlViewTest, OpenedTitleStripShowsTextOnEveryMeasuredLine) {
    const QFontMetrics metrics(view_->TitleBar()->font());
    const int lineHeight = metrics.height();
    // A first line that fits the strip only without the space after it: the measure breaks
    // there, so the drawing must too.
    QString tight = QStringLiteral("Penicillins and ");
    // Adding a narrow letter widens the text in small steps until it fits in 240 pixels while the
    // same text with one more space does not. The width is found from the font in use, so the case
    // does not depend on a particular font.
    while (
        !(metrics.horizontalAdvance(tight) <= 240 && metrics.horizontalAdvance(tight + ' ') > 240))
        tight += 'i';
    ASSERT_LT(tight.size(), 200);
    // ... then a word that fits a line of its own, but not after the word the measure moved.
    QString last = QStringLiteral("m");
    while (metrics.horizontalAdvance(last + 'm') <= 236) last += 'm';
    for (const std::string& title : std::vector<std::string>{
             "Antimicrobial Agents: Penicillins, Cephalosporins and Carbapenems in Adults",
             "Wordswithoutanybreakatalllongerthanthestrip and then some more words",
             (tight + ' ' + last).toStdString()}) {
        Load(title, "<HTML>x</HTML>");
        QTest::mousePress(view_.get(), Qt::LeftButton, {}, QPoint(5, 5));
        // Grabbed while the button is still down, because the release would close the strip.
        const QImage strip = view_->TitleBar()->grab().toImage();
        const int lines = (view_->TitleHeight() - 2) / lineHeight;
        ASSERT_GT(lines, 1) << title;
        for (int line = 0; line < lines; ++line) {
            // One light pixel within the rows of a line is enough to count it as drawn. This
            // relies on light text over a dark strip.
            bool inked = false;
            for (int y = 1 + line * lineHeight; y < 1 + (line + 1) * lineHeight; ++y)
                for (int x = 0; x < strip.width() && !inked; ++x)
                    inked = strip.pixelColor(x, y).lightness() > 128;
            EXPECT_TRUE(inked) << title << ": line " << line << " of " << lines;
        }
        QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, QPoint(5, 5));
    }
}

TEST_F(HtmlViewTest, HiddenTitleGivesTheViewerTheWholeView) {
    Load("First", "<HTML>a</HTML>", true);
    EXPECT_FALSE(view_->TitleBar()->isVisible());
    // With no title the viewer starts at row 0 and has the full 268 rows. With one it starts at 17
    // and keeps 268 - 17 = 251.
    EXPECT_EQ(view_->Viewer()->geometry(), QRect(0, 0, 240, 268));
    EXPECT_EQ(view_->TitleHeight(), 0);

    Load("Second", "<HTML>b</HTML>");
    EXPECT_TRUE(view_->TitleBar()->isVisible());
    EXPECT_EQ(view_->TitleBar()->Text(), "Second");
    EXPECT_EQ(view_->Viewer()->geometry(), QRect(0, 17, 240, 251));
}

// An empty title does not clear the strip's text, but its measured height is 0. The opened height
// is the measure plus one, so holding the strip shrinks it to one pixel until the release restores
// 18.
TEST_F(HtmlViewTest, EmptyTitleKeepsTheTextAndOpensToOnePixel) {
    Load("Kept", "<HTML>a</HTML>");
    Load("", "<HTML>b</HTML>");
    EXPECT_EQ(view_->TitleBar()->Text(), "Kept");
    EXPECT_EQ(view_->TitleHeight(), 0);
    QTest::mousePress(view_.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view_->TitleBar()->height(), 1);
    QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view_->TitleBar()->height(), 18);
}

TEST_F(HtmlViewTest, HidingLeavesTheLayoutAlone) {
    Load("Title", "<HTML>a</HTML>");
    const QRect viewer = view_->Viewer()->geometry();
    view_->Show(0);
    EXPECT_FALSE(view_->isVisible());
    // Hiding skips the layout, so the viewer keeps its rectangle for the time it is out of sight.
    EXPECT_EQ(view_->Viewer()->geometry(), viewer);
    QTest::mouseRelease(view_.get(), Qt::LeftButton, {},
                        QPoint(5, 5));  // nothing open: nothing happens
    EXPECT_EQ(view_->TitleBar()->height(), 18);
}

TEST_F(HtmlViewTest, ZoomFollowsTheFontSizeSetting) {
    // The level is the setting plus 2, so -1, 0 and 1 become 1, 2 and 3. The order of the pairs
    // makes each call a real change.
    for (auto [setting, level] : {std::pair{1, 3}, {-1, 1}, {0, 2}}) {
        program_.settings.fontSize = setting;
        view_->ApplyZoom();
        EXPECT_EQ(view_->Viewer()->ZoomLevel(), level);
    }
    program_.settings.fontSize = 1;
    view_->ApplyZoom();
    // Pixel sizes are compared with each other and not with fixed numbers, which shows that the
    // zoom level reaches the document's font.
    const int large = view_->Viewer()->document()->defaultFont().pixelSize();
    program_.settings.fontSize = -1;
    view_->ApplyZoom();
    EXPECT_LT(view_->Viewer()->document()->defaultFont().pixelSize(), large);
}

TEST_F(HtmlViewTest, LinkTapsReportTheTargetExactlyAsWritten) {
    // A bare # at the end, a number and a name with a space must come through unchanged, neither
    // trimmed nor encoded as a URL would be.
    for (const QString& target :
         {QStringLiteral("L05012c"), QStringLiteral("L05012c#"), QStringLiteral("L05012c#2"),
          QStringLiteral("L05012c#Some Anchor")}) {
        Load("Links",
             "<HTML><BODY><A HREF='" + target.toStdString() + "'>the link</A></BODY></HTML>");
        HtmlViewer* viewer = view_->Viewer();
        QSignalSpy spy(viewer, &HtmlViewer::hotspot);
        QTextCursor cursor(viewer->document());
        // Position 2 lies inside the words "the link". The cursor's rectangle is in viewport
        // coordinates, so its centre can be clicked in the viewport directly.
        cursor.setPosition(2);
        const QPoint at = viewer->cursorRect(cursor).center();
        QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(spy.count(), 1) << target.toStdString();
        EXPECT_EQ(spy.at(0).at(0).toString(), target);
    }
}

TEST_F(HtmlViewTest, MenuListsAndLinkColour) {
    // The list items are left unclosed and the colour has no quotes, so the viewer must accept
    // loose markup of this kind.
    Load(
        "Menu",
        "<HTML><BODY LINK=#FF0000><MENU><LI><A HREF='L010001'>one</A><LI>two</MENU></BODY></HTML>");
    QTextDocument* document = view_->Viewer()->document();
    QTextBlock block = document->begin();
    while (block.isValid() && !block.textList()) block = block.next();
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(block.textList()->count(), 2);
    QTextCursor cursor(block);
    // A text cursor reports the format of the character before it, so it has to stand one position
    // into the block to see the link's first letter.
    cursor.setPosition(block.position() + 1);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0xFF, 0, 0));
}

// How deep the document nests tables.
int TableDepth(QTextFrame* frame) {
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames()) deepest = std::max(deepest, TableDepth(child));
    return deepest + (qobject_cast<QTextTable*>(frame) ? 1 : 0);
}

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The viewer lays out tables 8 deep and 20000 line breaks; what lies deeper or further shows as
// text. (Deeper tables took minutes to lay out, and thousands overflowed the stack.)
TEST_F(HtmlViewTest, LayoutIsBoundedAtTheLimits) {
    struct Case {
        std::string body;
        int tableDepth;
        int lineSeparators;
    };
    const Case cases[] = {
        {Repeat("<TABLE><TR><TD>", 8) + "deepest", 8, 0},
        {Repeat("<TABLE><TR><TD>", 9) + "deepest", 8, 0},
        {Repeat("<TABLE><TD>", 4369) + "deepest", 8, 0},
        {Repeat("<TD>", 30) + Repeat("<TABLE><TR><TD>x</TD></TR><TD>", 30) + "deepest", 8, 0},
        {Repeat("x<BR>", 20000) + "deepest", 0, 20000},
        {Repeat("x<BR>", 20001) + "deepest", 0, 20000},
    };
    for (const Case& c : cases) {
        Load("Limits", "<HTML><BODY>" + c.body + "</BODY></HTML>");
        QTextDocument* document = view_->Viewer()->document();
        const QString text = document->toRawText();
        EXPECT_EQ(TableDepth(document->rootFrame()), c.tableDepth) << c.body.substr(0, 40);
        EXPECT_EQ(text.count(QChar::LineSeparator), c.lineSeparators) << c.body.substr(0, 40);
        EXPECT_TRUE(text.contains(QStringLiteral("deepest"))) << c.body.substr(0, 40);
    }
}

// A named anchor (the decision tool's current question) is text, not a link.
TEST_F(HtmlViewTest, OnlyLinksTakeTheLinkColour) {
    Load("Anchors",
         "<HTML><BODY LINK=#FF0000><A NAME=\"jump here\">Question</A> <A HREF='L010001'>link</A>"
         "</BODY></HTML>");
    QTextDocument* document = view_->Viewer()->document();
    const auto colourAt = [&](const QString& word) {
        QTextCursor cursor = document->find(word);
        cursor.setPosition(cursor.selectionStart() + 1);
        return cursor.charFormat().foreground().color();
    };
    EXPECT_EQ(colourAt("link"), QColor(0xFF, 0, 0));
    EXPECT_NE(colourAt("Question"), QColor(0xFF, 0, 0));
}

// Ctrl+C with nothing selected copies the page's own plain text where it has one; a selection
// is copied as it always is.
TEST_F(HtmlViewTest, CopyWithoutASelectionTakesThePagesPlainText) {
    view_->show();
    Load("Result", "<HTML><BODY>CrCl 40ml/min</BODY></HTML>");
    view_->SetCopyText("CrCl 40 ml/min");
    QApplication::setActiveWindow(view_.get());
    QWindow* window = view_->windowHandle();
    QApplication::clipboard()->clear();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "CrCl 40 ml/min");
    view_->Viewer()->selectAll();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "CrCl 40ml/min");
}

TEST_F(HtmlViewTest, GoToAnchorScrollsOnceShown) {
    std::string html = "<HTML><BODY>";
    // Eighty lines are far more than the 251 rows of the viewer can hold, so the anchor at the end
    // can be reached by scrolling alone.
    for (int line = 0; line < 80; ++line) html += "line<BR>";
    html += "<A NAME=\"end\"></A>end</BODY></HTML>";
    // Load is not used here because it shows the view straight away, and the jump has to be
    // requested before that.
    view_->SetHideTitle(false);
    view_->SetPage("Long", html);
    view_->GoToAnchor("end");  // still hidden: the jump waits for the view to show
    view_->Show(1);
    EXPECT_GT(view_->Viewer()->verticalScrollBar()->value(), 0);
}

// A page scrolled down and then shown wider or narrower keeps the paragraph that was at its top
// at the top, though every paragraph wraps anew; a page at its top stays at its top.
TEST_F(HtmlViewTest, ANewWidthKeepsTheTopParagraphInView) {
    std::string html = "<HTML><BODY>";
    for (int n = 0; n < 60; ++n)
        html += "<P>Paragraph " + std::to_string(n) +
                " runs on over several words so that it wraps at a narrow width.</P>";
    html += "</BODY></HTML>";
    Load("Long", html);
    HtmlViewer& viewer = *view_->Viewer();
    auto topParagraph = [&] {
        return viewer.cursorForPosition(QPoint(0, 0))
            .block()
            .text()
            .section(" ", 0, 1)
            .toStdString();
    };
    EXPECT_EQ(topParagraph(), "Paragraph 0");
    for (int width : {1024, 240}) {
        program_.viewRect = QRect(0, 0, width, 268);
        view_->Refit();
        EXPECT_EQ(viewer.verticalScrollBar()->value(), 0) << width;
    }
    viewer.verticalScrollBar()->setValue(viewer.verticalScrollBar()->maximum() / 2);
    const std::string top = topParagraph();
    ASSERT_NE(top, "Paragraph 0");
    for (int width : {1024, 241, 480, 240}) {
        program_.viewRect = QRect(0, 0, width, 268);
        view_->Refit();
        EXPECT_EQ(topParagraph(), top) << width;
    }
}

}  // namespace
}  // namespace vg
