// The user's lists: arrows and Page keys move the selection, Enter or Space opens the row.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "journeys/Journey.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "userdata/BookmarkList.h"
#include "userdata/NoteList.h"
#include "views/edit/EditView.h"
#include "views/notes/NoteForm.h"

namespace vg {
namespace {

constexpr const char* kCefazolinAgent = "L09000a";

// Three bookmarks, left by an earlier session; the second leads to the cefazolin agent page.
void PlaceBookmarks(const test::Journey& journey) {
    BookmarkList list(journey.UserDir());
    for (const char* link : {"L0e0017", kCefazolinAgent, "L100003"}) {
        const std::string uid = journey.Vgtool({"uid", link});
        ASSERT_NE(uid.rfind("none", 0), 0u) << link << " has no unique id";
        ASSERT_TRUE(list.AddBookmark(static_cast<std::uint32_t>(std::stoul(uid)), link));
    }
}

// Three notes left by an earlier session.
void WriteNotes(const test::Journey& journey) {
    NoteList list(journey.UserDir());
    for (const char* title : {"first", "second", "third"}) {
        list.PrepareNewNote(0);
        ASSERT_EQ(list.SaveNote(title, std::string("text of ") + title),
                  NoteList::SaveResult::Stored);
    }
}

// The keys after the list comes on screen; all of them choose the second row.
struct Keys {
    const char* name;
    std::vector<int> keys;
};

const Keys kChooseSecond[] = {
    {"DownDownEnter", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}},
    {"DownDownSpace", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}},
    {"EndUpEnter", {Qt::Key_End, Qt::Key_Up, Qt::Key_Return}},
    {"PageDownUpEnter", {Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Return}},
};

class ListKeys : public ::testing::TestWithParam<Keys> {
  protected:
    void Press(test::Journey& journey) {
        for (int key : GetParam().keys) journey.Key(key);
    }
};

TEST_P(ListKeys, BookmarksMoveThenOpen) {
    test::Journey journey(PlaceBookmarks);
    journey.Key(Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewBookmarks);
    Press(journey);
    EXPECT_EQ(journey.Screen(), journey.Headless(kCefazolinAgent));
}

TEST_P(ListKeys, NotesMoveThenOpen) {
    test::Journey journey(WriteNotes);
    journey.Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewNoteList);
    Press(journey);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewNoteForm);
    EXPECT_EQ(journey.Nav().Find<NoteForm>()->Form().TitleBox()->text(), "second");
}

INSTANTIATE_TEST_SUITE_P(ChooseTheSecondRow, ListKeys, ::testing::ValuesIn(kChooseSecond),
                         [](const ::testing::TestParamInfo<Keys>& info) {
                             return std::string(info.param.name);
                         });

TEST(ListJourney, ArrowsAloneOpenNothing) {
    test::Journey journey(PlaceBookmarks);
    journey.Key(Qt::Key_B, Qt::ControlModifier);
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Home})
        journey.Key(key);
    EXPECT_EQ(journey.Nav().CurrentViewCode(), kViewBookmarks);
}

}  // namespace
}  // namespace vg
