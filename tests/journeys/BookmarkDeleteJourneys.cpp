// Deleting bookmarks: the checked ones go only once the user says so.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>

#include "journeys/Journey.h"
#include "platform/ControlId.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "views/bookmarks/BookmarksPage.h"
#include "views/bottombar/BottomBar.h"
#include "views/checklist/FakeCheckListView.h"

namespace vg {
namespace {

void Bookmark(test::Journey& journey, const char* typed, const char* title) {
    journey.Key(Qt::Key_F, Qt::ControlModifier);
    journey.Type(QString::fromLatin1(typed));
    journey.Key(Qt::Key_Return);
    journey.Steps({
        [&] { journey.Key(Qt::Key_D, Qt::ControlModifier); },
        [&] {
            journey.Type(QString::fromLatin1(title));
            journey.Key(Qt::Key_Return);
        },
    });
}

std::string Bookmarks(const test::Journey& journey) {
    return journey.Vgtool({"bookmarks", journey.UserDir().string()});
}

QMessageBox* Question() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

TEST(BookmarkDeleteJourney, DeleteAsksFirstAndNoKeepsTheBookmarks) {
    test::Journey journey;
    Bookmark(journey, "acineto", "first");
    Bookmark(journey, "bacteroides", "second");
    const std::string both = Bookmarks(journey);
    ASSERT_NE(both.find("first"), std::string::npos) << both;
    ASSERT_NE(both.find("second"), std::string::npos) << both;

    journey.Key(Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewBookmarks);
    FakeCheckListView& page = journey.Nav().Find<BookmarksPage>()->Page();
    const QWidget* remove = FindControl(journey.Nav().Bar(), BottomBar::kDeleteId);
    journey.Click(page.Box(0));

    QString asked;
    journey.Steps({
        [&] { journey.Click(remove); },
        [&] {
            ASSERT_NE(Question(), nullptr);
            asked = Question()->text();
            journey.Click(Question()->button(QMessageBox::No));
        },
    });
    EXPECT_EQ(asked, "Delete the checked bookmark?");
    EXPECT_EQ(Bookmarks(journey), both);
    EXPECT_TRUE(page.Box(0)->isChecked());

    journey.Steps({
        [&] { journey.Click(remove); },
        [&] { journey.Click(Question()->button(QMessageBox::Yes)); },
    });
    const std::string left = Bookmarks(journey);
    EXPECT_EQ(left.find("first"), std::string::npos) << left;
    EXPECT_NE(left.find("second"), std::string::npos) << left;
}

}  // namespace
}  // namespace vg
