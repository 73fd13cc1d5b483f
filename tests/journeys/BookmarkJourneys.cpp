// Bookmarks: placed through the Add Bookmark dialog, listed and opened from the bookmarks page.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "journeys/Journey.h"
#include "platform/InputPanel.h"
#include "platform/MenuBar.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "resources/MenuDefinition.h"

namespace vg {
namespace {

// Acinetobacter baumannii: a page with a unique id, reached through the index.
void GoToAcinetobacter(test::Journey& journey) {
    journey.Key(Qt::Key_F, Qt::ControlModifier);
    journey.Type("acineto");
    journey.Key(Qt::Key_Return);
    ASSERT_EQ(journey.Nav().CurrentViewCode(), kViewTreeHtml);
}

std::string Bookmarks(const test::Journey& journey) {
    return journey.Vgtool({"bookmarks", journey.UserDir().string()});
}

void ClickPanelKeys(test::Journey& journey, const QString& faces) {
    InputPanel* panel = journey.Window().Panel();
    for (QChar face : faces) journey.Click(panel, panel->KeyCentre(QString(face)));
}

TEST(BookmarkJourney, OpensWithThePageTitleSelectedSoThatTypingReplacesIt) {
    test::Journey journey;
    GoToAcinetobacter(journey);
    QString offered;
    journey.Steps({
        [&] { journey.Key(Qt::Key_D, Qt::ControlModifier); },
        [&] {
            auto* edit = qobject_cast<QLineEdit*>(test::Journey::Focus());
            ASSERT_NE(edit, nullptr);
            offered = edit->text();
            EXPECT_EQ(edit->selectedText(), offered);
        },
        [&] { journey.Key(Qt::Key_Escape); },
    });
    EXPECT_TRUE(offered.contains("Acinetobacter baumannii")) << offered.toStdString();
}

struct Placing {
    const char* name;
    std::function<void(test::Journey&)> typeAndSave;
    const char* title;
};

class PlaceBookmark : public ::testing::TestWithParam<Placing> {};

TEST_P(PlaceBookmark, SavesTheTypedTitle) {
    test::Journey journey;
    GoToAcinetobacter(journey);
    journey.Steps({
        [&] { journey.Key(Qt::Key_D, Qt::ControlModifier); },
        [&] { GetParam().typeAndSave(journey); },
    });
    const std::string listed = Bookmarks(journey);
    EXPECT_NE(listed.find(std::string("\t") + GetParam().title + "\n"), std::string::npos)
        << listed;
    EXPECT_EQ(journey.Nav().CurrentViewCode(), kViewTreeHtml);
}

INSTANTIATE_TEST_SUITE_P(
    ByKeysOrPanel, PlaceBookmark,
    ::testing::Values(Placing{"Keys",
                              [](test::Journey& journey) {
                                  journey.Type("my acineto");
                                  journey.Key(Qt::Key_Return);
                              },
                              "my acineto"},
                      Placing{"Panel",
                              [](test::Journey& journey) {
                                  ClickPanelKeys(journey, "mine");
                                  journey.Click(journey.Window().Panel(),
                                                journey.Window().Panel()->KeyCentre("Enter"));
                              },
                              "mine"},
                      // The window waits for the dialog: its keys and buttons do nothing.
                      Placing{"WindowBlocked",
                              [](test::Journey& journey) {
                                  journey.Key(Qt::Key_F, Qt::ControlModifier);
                                  journey.Click(journey.Window().Menu()->Button(kCmdHome));
                                  journey.Type("kept");
                                  journey.Key(Qt::Key_Return);
                              },
                              "kept"}),
    [](const ::testing::TestParamInfo<Placing>& info) { return std::string(info.param.name); });

TEST(BookmarkJourney, EscapeAndCancelSaveNothing) {
    for (const bool escape : {true, false}) {
        test::Journey journey;
        GoToAcinetobacter(journey);
        const QImage before = journey.Screen();
        journey.Steps({
            [&] { journey.Key(Qt::Key_D, Qt::ControlModifier); },
            [&] { journey.Type("not kept"); },
            [&] {
                if (escape) {
                    journey.Key(Qt::Key_Escape);
                } else {
                    auto* dialog = test::Journey::Focus()->window();
                    journey.Click(dialog->findChild<QWidget*>("1005"));
                }
            },
        });
        EXPECT_EQ(Bookmarks(journey), "") << (escape ? "Escape" : "Cancel");
        EXPECT_EQ(journey.Screen(), before) << (escape ? "Escape" : "Cancel");
    }
}

}  // namespace
}  // namespace vg
