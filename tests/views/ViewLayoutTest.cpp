// The views laid out in view rectangles from the handheld's up to a desktop's: every control
// inside the view, none over another but where one lies on the picture beneath, fixed-size
// forms centred, and the grid drawn as it is drawn from scratch. A refit keeps the place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "authoring/HandbookSource.h"
#include "models/FigureGeometry.h"
#include "platform/ControlId.h"
#include "platform/Screen.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/LayoutChecks.h"
#include "support/ReaderFixture.h"
#include "views/common/FixedForm.h"
#include "views/common/TitleStrip.h"
#include "views/crossref/CrossReferenceView.h"
#include "views/figure/FigureView.h"
#include "views/history/HistoryView.h"
#include "views/intro/IntroScreen.h"

namespace vg {
namespace {

constexpr QSize kRects[] = {{240, 268}, {241, 269}, {480, 614}, {1024, 742}, {1920, 1054}};

struct Place {
    const char* name;
    const char* link;  // empty: the home page
    int secondRecord;  // -1: none
};
constexpr Place kPlaces[] = {
    {"home page", "", -1},           {"grid", "L180001", 1},      {"other grid", "L180004", 1},
    {"calculator", "L130000", -1},   {"PEP tool", "L230000", -1}, {"figure", "L300001", -1},
    {"other figure", "L300003", -1},
};

// Controls that the view lays on another on purpose: the title strip over the view's top edge
// and the bars' ends, the bars over the grid's or picture's edges, the buttons on the home
// picture, the picture under the figure's bars.
bool MayOverlap(const QWidget* a, const QWidget* b) {
    for (const QWidget* w : {a, b}) {
        if (qobject_cast<const TitleStrip*>(w) || qobject_cast<const QLabel*>(w)) return true;
        if (qobject_cast<const QScrollBar*>(w)) return true;
    }
    return false;
}

class ViewLayoutTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        handbook_ = new HandbookModel(ReadHandbookSource(VG_SAMPLE_SOURCE));
    }
    static void TearDownTestSuite() {
        delete handbook_;
        handbook_ = nullptr;
    }
    ViewLayoutTest() : reader_(*handbook_, false) {}
    void SetUp() override {
        reader_.Start();
        reader_.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader_.window()));
    }

    Navigator& nav() { return reader_.navigator(); }
    QWidget& View() {
        for (QWidget* child : reader_.window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && child->geometry() == reader_.program().viewRect)
                return *child;
        ADD_FAILURE() << "no view fills the view rectangle";
        return reader_.window();
    }
    void Go(const Place& place) {
        if (place.secondRecord < 0) {
            nav().FollowLink(*place.link ? place.link : "L000000");
            return;
        }
        const std::uint16_t records[] = {1, static_cast<std::uint16_t>(place.secondRecord)};
        nav().Navigate(std::stoi(std::string(place.link).substr(1, 2), nullptr, 16), records,
                       std::nullopt, true);
    }
    // The window grows to hold the view rectangle above the menu bar, and the view on screen
    // fits itself to the rectangle again, as after any resize.
    void Refit(QSize size) {
        reader_.window().setFixedSize(size.width(), size.height() + kMenuBarHeight);
        QApplication::processEvents();
    }

    static HandbookModel* handbook_;
    test::ReaderFixture reader_;
};

HandbookModel* ViewLayoutTest::handbook_ = nullptr;

TEST_F(ViewLayoutTest, EveryViewLaysItselfOutInAnyViewRectangle) {
    for (const Place& place : kPlaces) {
        int shownArea = 0;
        for (QSize size : kRects) {
            SCOPED_TRACE(std::string(place.name) + " at " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            Refit(kRects[0]);
            Go(place);
            Refit(size);
            QWidget& view = View();
            const QRect inside = view.rect().adjusted(-1, -1, 1, 1);  // strips hide a border
            std::vector<QWidget*> shown;
            for (QWidget* child : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible() && !child->isWindow()) shown.push_back(child);
            auto* figure = qobject_cast<FigureView*>(&view);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                // A figure's picture larger than its room is scrolled within it.
                if (figure && shown[i] == FindControl(figure, FigureView::kPictureId)) continue;
                EXPECT_TRUE(inside.contains(shown[i]->geometry()))
                    << shown[i]->metaObject()->className() << " "
                    << shown[i]->objectName().toStdString();
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    if (!MayOverlap(shown[i], shown[j])) {
                        EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                            << shown[i]->objectName().toStdString() << " over "
                            << shown[j]->objectName().toStdString();
                    }
            }
            test::ExpectTextsWholeWhereTheyFit(&view);
            test::ExpectStripsSpanTheView(&view);
            // Forms laid out for the handheld stand in the middle across, and down where the
            // whole picture is a form.
            const int left = std::max((size.width() - 240) / 2, 0);
            const int top = std::max((size.height() - 268) / 2, 0);
            const std::string name = place.name;
            if (name == "home page") {
                EXPECT_EQ(FindControl<QLabel>(&view, 1001)->pos(), QPoint(left, top));
            }
            if (name == "calculator") {
                EXPECT_EQ(FindControl<QPushButton>(&view, 1008)->x(), left + 65);
            }
            if (name == "PEP tool") {
                EXPECT_EQ(FindControl<QPushButton>(&view, 1002)->x(), left + 70);
            }
            if (figure) {
                // A larger view shows more of the picture.
                const FigureGeometry& room = figure->Geometry();
                const int area = room.VisibleWidth() * room.VisibleHeight();
                EXPECT_GE(area, shownArea);
                shownArea = area;
            }
            if (auto* grid = qobject_cast<CrossReferenceView*>(&view)) {
                EXPECT_EQ(grid->TableLines(), (size.height() - 51) / 18);
                EXPECT_TRUE(grid->Drawing().Picture() == grid->Drawing().FromScratch());
                EXPECT_EQ(FindControl<QPushButton>(grid, CrossReferenceView::kKeyId)->x(),
                          left + 28);
                const int header = grid->Geometry().HeaderWidth();
                if (size.width() == 240) {
                    EXPECT_EQ(header, 68);
                }
                EXPECT_LE(header, std::max(68, size.width() / 3));
                // Columns widen with the view, so that labels with room show whole.
                const int limit = std::max(62, size.width() / 6);
                const GridRange columns = grid->Geometry().ShownColumns();
                for (int c = columns.first; c <= columns.last; ++c) {
                    const HeaderEntry& label = grid->Table().ColumnHeader(c);
                    if (!label.visible) continue;
                    EXPECT_LE(grid->Geometry().ColumnWidth(c), limit) << c;
                    if (label.labelWidth > 0 && label.labelWidth <= limit) {
                        EXPECT_FALSE(label.truncated) << c;
                    }
                }
            }
        }
    }
}

// The intro screen follows the window while it shows, as a window manager that maximises the
// window at once resizes it: it fills the view, its picture centred; and however often the
// window changes, the home page comes when the intro screen's time is up.
TEST(ViewLayoutIntroTest, TheIntroScreenFollowsTheWindowWhileItShows) {
    test::ReaderFixture reader(ReadHandbookSource(VG_SAMPLE_SOURCE), false);
    ASSERT_TRUE(reader.Create());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader.window()));
    Navigator& nav = reader.navigator();
    auto& intro = *nav.Find<IntroScreen>();
    for (const QSize view : kRects) {
        SCOPED_TRACE(std::to_string(view.width()) + "x" + std::to_string(view.height()));
        const QSize size = view + QSize(0, kMenuBarHeight);
        reader.window().windowHandle()->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader.window().size() == size; }));
        ASSERT_EQ(nav.CurrentViewCode(), kViewIntro);
        EXPECT_EQ(intro.geometry(), QRect(QPoint(0, 0), view));
        const QWidget* picture = FindControl<QLabel>(&intro, IntroScreen::kPictureId);
        EXPECT_EQ(picture->geometry(), QRect(FixedForm::CentredOrigin(view), QSize(240, 268)));
        EXPECT_TRUE(intro.TimerActive());
    }
    // Resizes every 100 ms for twice the intro's time do not hold the home page back.
    for (int i = 0; i < 2 * IntroScreen::kTimerPeriodMs / 100; ++i) {
        reader.window().windowHandle()->resize(kRects[i % 5] + QSize(0, kMenuBarHeight));
        QTest::qWait(100);
        if (nav.CurrentViewCode() == kViewGroups) break;
    }
    EXPECT_EQ(nav.CurrentViewCode(), kViewGroups);
}

// A grid scrolled to its end, fitted to a taller and wider view and back: the positions stay
// within the grid, the highlight stays, and no visit is recorded.
TEST_F(ViewLayoutTest, ARefitKeepsTheGridsPlaceAndHighlights) {
    Go(kPlaces[1]);
    auto& grid = *nav().Find<CrossReferenceView>();
    QWindow& window = *reader_.window().windowHandle();
    QTest::keyClick(&window, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(&window, Qt::Key_Right);
    QTest::mouseClick(&window, Qt::LeftButton, {}, grid.mapTo(&reader_.window(), QPoint(30, 100)));
    const int hs = grid.HorizontalPosition();
    const int visits = nav().History()->Model().EntryCount();
    ASSERT_GT(grid.VerticalPosition(), 0);
    int highlighted = 0;
    for (int r = 0; r < grid.Table().RowCount(); ++r)
        highlighted += grid.Table().RowHeader(r).highlighted;
    ASSERT_EQ(highlighted, 1);

    Refit({480, 614});
    const int maxVs = std::max(grid.ContentHeight() - 18 * grid.TableLines(), 0);
    EXPECT_EQ(grid.VerticalPosition(), maxVs);
    EXPECT_LE(grid.HorizontalPosition(), std::max(grid.ContentWidth() - grid.width() + 13, 0));
    EXPECT_EQ(FindControl<QScrollBar>(&grid, CrossReferenceView::kVerticalBarId)->value(),
              grid.VerticalPosition());
    Refit({240, 268});
    EXPECT_EQ(grid.HorizontalPosition(), hs);
    highlighted = 0;
    for (int r = 0; r < grid.Table().RowCount(); ++r)
        highlighted += grid.Table().RowHeader(r).highlighted;
    EXPECT_EQ(highlighted, 1);
    EXPECT_TRUE(grid.Drawing().Picture() == grid.Drawing().FromScratch());
    EXPECT_EQ(nav().History()->Model().EntryCount(), visits);
}

}  // namespace
}  // namespace vg
