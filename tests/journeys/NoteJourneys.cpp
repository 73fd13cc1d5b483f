// The note form: written from the keyboard, saved with Ctrl+S, left with Escape, and never lost
// silently when the window closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "journeys/Journey.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "views/edit/EditView.h"
#include "views/notes/NoteForm.h"

namespace vg {
namespace {

std::string Notes(const test::Journey& journey) {
    return journey.Vgtool({"notes", journey.UserDir().string()});
}

// Ctrl+N, a title, Tab, a text.
void WriteNote(test::Journey& journey) {
    journey.Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewNoteForm);
    journey.Type("ward");
    journey.Key(Qt::Key_Tab);
    journey.Type("check levels");
}

const EditView& Form(const test::Journey& journey) {
    return journey.Nav().Find<NoteForm>()->Form();
}

TEST(NoteJourney, CtrlSSavesTheNoteAndLeavesTheForm) {
    test::Journey journey;
    WriteNote(journey);
    journey.Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Notes(journey), "0\t1\tward\tcheck levels\n");
    EXPECT_EQ(journey.Nav().CurrentViewCode(), kViewGroups);
}

TEST(NoteJourney, EscapeLeavesAnUntouchedFormAtOnce) {
    test::Journey journey;
    const QImage home = journey.Screen();
    journey.Key(Qt::Key_N, Qt::ControlModifier);
    journey.Key(Qt::Key_Escape);
    EXPECT_EQ(journey.Nav().CurrentViewCode(), kViewGroups);
    EXPECT_EQ(journey.Screen(), home);
}

// Escape on a changed form asks "Discard the changes?": the answer's key, and what follows.
struct DiscardAnswer {
    const char* name;
    int key;
    int viewAfter;
};

class EscapeOnAChangedForm : public ::testing::TestWithParam<DiscardAnswer> {};

TEST_P(EscapeOnAChangedForm, AsksFirst) {
    test::Journey journey;
    WriteNote(journey);
    QString asked;
    journey.Steps({
        [&] { journey.Key(Qt::Key_Escape); },
        [&] {
            auto* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            asked = box->findChild<QLabel*>("qt_msgbox_label")->text();
            journey.Key(GetParam().key);
        },
    });
    EXPECT_EQ(asked, "Discard the changes?");
    EXPECT_EQ(journey.Nav().CurrentViewCode(), GetParam().viewAfter);
    EXPECT_EQ(Notes(journey), "");
}

INSTANTIATE_TEST_SUITE_P(Answers, EscapeOnAChangedForm,
                         ::testing::Values(DiscardAnswer{"Yes", Qt::Key_Y, kViewGroups},
                                           DiscardAnswer{"No", Qt::Key_N, kViewNoteForm},
                                           DiscardAnswer{"Escape", Qt::Key_Escape, kViewNoteForm}),
                         [](const ::testing::TestParamInfo<DiscardAnswer>& info) {
                             return std::string(info.param.name);
                         });

// Closing the window with a note being written asks Save, Discard or Cancel.
struct CloseAnswer {
    const char* name;
    int key;
    bool windowStays;
    const char* notesAfter;
};

class CloseWithANote : public ::testing::TestWithParam<CloseAnswer> {};

TEST_P(CloseWithANote, AsksWhatToDoWithIt) {
    test::Journey journey;
    WriteNote(journey);
    journey.Steps({
        [&] { journey.CloseWindow(); },
        [&] { journey.Key(GetParam().key); },
    });
    EXPECT_EQ(journey.Window().isVisible(), GetParam().windowStays);
    EXPECT_EQ(Notes(journey), GetParam().notesAfter);
    if (GetParam().windowStays) {
        EXPECT_EQ(journey.Nav().CurrentViewCode(), kViewNoteForm);
        EXPECT_EQ(Form(journey).TitleBox()->text(), "ward");
        EXPECT_EQ(Form(journey).TextBox()->toPlainText(), "check levels");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseWithANote,
    ::testing::Values(CloseAnswer{"Cancel", Qt::Key_Escape, true, ""},
                      CloseAnswer{"Save", Qt::Key_S, false, "0\t1\tward\tcheck levels\n"},
                      CloseAnswer{"Discard", Qt::Key_D, false, ""}),
    [](const ::testing::TestParamInfo<CloseAnswer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vg
