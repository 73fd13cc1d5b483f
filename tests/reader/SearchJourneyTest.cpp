#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>
#include <cstdlib>

#include "models/History.h"
#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/ReaderFixture.h"
#include "support/TempDir.h"
#include "views/history/HistoryView.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"
#include "views/index/IndexView.h"
#include "views/lists/FakeListView.h"
#include "views/search/SearchView.h"

namespace vg {
namespace {

// Where the viewer shows the link to `href`, in its viewport; (-1, -1) when it has none.
QPoint LinkPoint(const HtmlViewer& viewer, const QString& href) {
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href) continue;
            // The middle of its first character.
            QTextCursor cursor(viewer.document());
            cursor.setPosition(fragment.position());
            const QRect start = viewer.cursorRect(cursor);
            cursor.setPosition(fragment.position() + 1);
            return {(start.x() + viewer.cursorRect(cursor).x()) / 2, start.center().y()};
        }
    return {-1, -1};
}

// Notes whether the search view's progress bar came on screen while the index was still being
// built. Watched as it happens: on a small handbook the build can end while the key that
// opened the view is still being handled, so a look afterwards may come too late.
class ProgressWatch : public QObject {
  public:
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    bool shownWhileBuilding = false;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* bar = qobject_cast<QProgressBar*>(object);
        auto* view = bar ? qobject_cast<SearchView*>(bar->parentWidget()) : nullptr;
        if (view && bar->isVisible() && !view->IndexReady()) shownWhileBuilding = true;
        return false;
    }
};

// A person's way through search: keys and taps go to the reader's top-level window, as the
// window system delivers them.
class SearchJourney : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("XDG_CACHE_HOME", cache_.Path().c_str(), 1);
        reader_.Start();
        QApplication::setActiveWindow(&reader_.window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&reader_.window()));
        window_ = reader_.window().windowHandle();
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override { unsetenv("XDG_CACHE_HOME"); }

    void Type(const QString& text) {
        for (const QChar c : text) QTest::keyClick(window_, c.toLatin1());
    }
    SearchView& Search() { return *reader_.navigator().Find<SearchView>(); }
    void WaitForIndex() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return Search().IndexReady(); }, 10000));
    }

    test::TempDir cache_;
    test::ReaderFixture reader_;
    QWindow* window_ = nullptr;
};

TEST_F(SearchJourney, CtrlShiftFTypeEnterOpensThePlaceWithTheWordsMarked) {
    ProgressWatch watch;
    QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(reader_.navigator().CurrentViewCode(), kViewSearch);
    // While the index is built a progress bar stands in for the count.
    auto* progress = FindControl<QProgressBar>(&Search(), SearchView::kProgressId);
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(watch.shownWhileBuilding);
    WaitForIndex();
    EXPECT_FALSE(progress->isVisible());

    Type("staphylo");  // the last word is taken as the start of a word while typing
    ASSERT_EQ(Search().Answer().hits.size(), 1u);
    QTest::keyClick(window_, Qt::Key_Return);

    Navigator& navigator = reader_.navigator();
    EXPECT_EQ(navigator.CurrentViewCode(), kViewContentPage);
    HtmlViewer* viewer = navigator.Html()->Viewer();
    ASSERT_FALSE(viewer->extraSelections().isEmpty());
    EXPECT_EQ(viewer->extraSelections().front().cursor.selectedText(), "Staphylococci");
    // Recorded as the place it opened: cefazolin, among the cephalosporins.
    const History& history = navigator.History()->Model();
    const HistoryEntry& current =
        history.Entries()[history.EntryCount() - 1 - history.CurrentIndex()];
    EXPECT_EQ(current.title, "Antimicrobial Agents: Cephalosporins");
    // The marks last until the next navigation: a tap on the page's link.
    const QPoint link = LinkPoint(*viewer, "L040001#1");
    ASSERT_TRUE(viewer->viewport()->rect().contains(link));
    QTest::mouseClick(window_, Qt::LeftButton, {},
                      viewer->viewport()->mapTo(&reader_.window(), link));
    EXPECT_NE(navigator.Html()->Viewer()->toPlainText().indexOf("Penicillin G"), -1);
    EXPECT_TRUE(viewer->extraSelections().isEmpty());
}

TEST_F(SearchJourney, NothingFoundOffersTheHandbooksSpelling) {
    QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    WaitForIndex();
    Type("cefazolim ");
    EXPECT_TRUE(Search().Answer().hits.empty());
    EXPECT_EQ(Search().Answer().suggestion, "cefazolin");
    auto* status = FindControl<QLabel>(&Search(), SearchView::kStatusId);
    EXPECT_TRUE(status->text().contains("Did you mean")) << status->text().toStdString();
}

TEST_F(SearchJourney, TheIndexOffersToSearchAllPagesForTextNoEntryStartsWith) {
    QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(reader_.navigator().CurrentViewCode(), kViewIndex);
    IndexView& index = *reader_.navigator().Find<IndexView>();
    Type("flora");
    QPushButton* entry = index.SearchAllEntry();
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), QString::fromUtf8("Search all pages for \u201Cflora\u201D"));
    QTest::mouseClick(window_, Qt::LeftButton, {},
                      entry->mapTo(&reader_.window(), entry->rect().center()));
    EXPECT_EQ(reader_.navigator().CurrentViewCode(), kViewSearch);
    WaitForIndex();
    ASSERT_FALSE(Search().Answer().hits.empty());
    EXPECT_EQ(Search().Answer().hits.front().title, "Antimicrobial Agents: Penicillins");
}

// The offer stands above the rows, never over one, and only while no entry begins with the text;
// otherwise the rows fill the index as before.
TEST_F(SearchJourney, TheOfferToSearchAllPagesCoversNoRowOfTheIndex) {
    QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier);
    IndexView& index = *reader_.navigator().Find<IndexView>();
    const FakeListView& list = index.List();
    const QPushButton& entry = *index.SearchAllEntry();
    ASSERT_EQ(list.geometry(), index.rect());

    Type("pe");  // penicillin G
    EXPECT_FALSE(entry.isVisible());
    EXPECT_EQ(list.geometry(), index.rect());
    const int top = list.TopRow();

    Type("x");
    ASSERT_TRUE(entry.isVisible());
    EXPECT_FALSE(entry.geometry().intersects(list.geometry()));
    EXPECT_EQ(list.geometry().bottom(), index.rect().bottom());
    EXPECT_EQ(list.TopRow(), top);
    // Drawn in its own colour, not the view's black.
    const QImage screen = reader_.window().grab().toImage();
    const QPoint end =
        entry.mapTo(&reader_.window(), QPoint(entry.width() - 2, entry.height() / 2));
    EXPECT_EQ(screen.pixelColor(end), QColor(0xFF, 0xF6, 0xC8));

    QTest::keyClick(window_, Qt::Key_Backspace);
    EXPECT_FALSE(entry.isVisible());
    EXPECT_EQ(list.geometry(), index.rect());
}

}  // namespace
}  // namespace vg
