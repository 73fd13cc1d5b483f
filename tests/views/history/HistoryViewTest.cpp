#include <gtest/gtest.h>

#include <QListWidget>
#include <fstream>
#include <sstream>

#include "platform/MenuBar.h"
#include "platform/Screen.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "resources/MenuDefinition.h"
#include "support/FileBytes.h"
#include "support/ReaderFixture.h"
#include "support/TempDir.h"
#include "views/common/ViewContext.h"
#include "views/history/HistoryView.h"

namespace vg {
namespace {

using test::ReadFile;
using test::WriteFile;

// A history on its own, with no navigator behind it.
class HistoryTest : public ::testing::Test {
  protected:
    // Paths reads dir_ while program_ is being built, so dir_ has to be declared before program_.
    // That order also removes the directory after the context is gone.
    HistoryTest() : program_(Paths()) { program_.viewRect = ViewArea(); }

    ProgramPaths Paths() {
        ProgramPaths paths;
        paths.configDirectory = dir_.Path();
        return paths;
    }
    std::filesystem::path File() const { return dir_ / "VantrelGuide05.ini"; }
    std::unique_ptr<HistoryView> Make() { return std::make_unique<HistoryView>(program_, nullptr); }

    // The span covers this function's own parameter, so it is valid for the length of the call and
    // no longer.
    static int Add(HistoryView& history, int field, std::uint16_t record,
                   std::optional<std::string> anchor = {}, std::string title = "t") {
        return history.Model().AddEntry(std::move(title), field, std::span(&record, 1), anchor);
    }

    test::TempDir dir_;
    ViewContext program_;
};

// A screenshot run opens the user's files read-only: its visits and the shown splash leave the
// settings file as it was, and no file appears where there was none.
TEST_F(HistoryTest, AReadOnlyRunNeverWritesTheSettings) {
    program_.userDataAccess = RecordStore::Access::ReadOnly;
    {
        auto history = Make();
        Add(*history, 0, 0, {}, "Home");
    }
    EXPECT_FALSE(std::filesystem::exists(File()));
    const std::string stored =
        "[VIEW]\nDiv=0.45000\nFontSize=0\nShowSplash=1\n\n[History]\nHItem=0000010000|Home\n";
    WriteFile(File(), stored);
    {
        auto history = Make();
        Add(*history, 3, 1, {}, "Elsewhere");
    }
    EXPECT_EQ(ReadFile(File()), stored);
}

TEST_F(HistoryTest, TheSettingsFileHasItsExactFormat) {
    {
        // The inner block ends the life of the view before the file is compared.
        auto history = Make();
        // Set after Make, because building the view loads the settings, or their defaults when
        // there is no file, over what was there before.
        program_.settings.fontSize = -1;
        Add(*history, 0, 0, {}, "Home");
        std::uint16_t records[] = {0x12, 0xabcd};
        history->Model().AddEntry("Caf\xC3\xA9 page", 0x1f, records, std::string("anchor"));
    }
    // An item is two hex digits for the field, four for the number of records and four for each
    // record, then a bar and the title. 1f00020012abcd is field 1f with 2 records, 0012 and abcd.
    // The anchor of the second entry does not appear in the file.
    EXPECT_EQ(ReadFile(File()),
              "[GENERAL]\nProduct=Vantrel Guide\nVersion=6.1.0\nPlatform=ARM\n\n"
              "[VIEW]\nDiv=0.45000\nFontSize=-1\nShowSplash=1\n\n"
              "[History]\nHItem=000001"
              "0000|Home\nHItem=1f00020012abcd|Caf\xC3\xA9 page\n");
    // No file with the extra ending may be left beside the settings once they are written.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "VantrelGuide05.ini.new"));
}

TEST_F(HistoryTest, ReadingTheSettingsFile) {
    // Two of the five history items survive. The second announces one record but gives no digits
    // for it, the third repeats the place of the first, and the fourth has digits that are not
    // hexadecimal. For the repeated place the earlier title is kept.
    WriteFile(File(),
              "[VIEW]\n  Divider=0.7\nFontSize=1\n;ShowSplash=5\nShowSplash=3\nno equals sign\n"
              "[History]\nHItem=0300010002|Agents: Penicillins\nHItem=030001|no bar\n"
              "HItem=0300010002|Same place, new title\nHItem=zz00010002|bad "
              "digits\nHItem=0000010000|Home");
    auto history = Make();
    EXPECT_FLOAT_EQ(program_.settings.dividerRatio, 0.7f);  // "Divider" matches the key Div
    EXPECT_EQ(program_.settings.fontSize, 1);
    EXPECT_EQ(program_.settings.showSplash, 0);  // a file was read
    ASSERT_EQ(history->Model().EntryCount(), 2);
    EXPECT_EQ(history->Model().Entries()[0].title, "Agents: Penicillins");
    EXPECT_EQ(history->Model().Entries()[0].records, std::vector<std::uint16_t>{2});
    EXPECT_EQ(history->Model().Entries()[1].title, "Home");  // the last line had no line feed
    // The newest entry is current after loading, with no position restored from the file.
    EXPECT_EQ(history->Model().CurrentIndex(), 0);
    // The view still exists at this point, so the file was rewritten while it was being built and
    // not when it was destroyed.
    EXPECT_NE(ReadFile(File()).find("ShowSplash=0\n"), std::string::npos);  // written again at once
}

TEST_F(HistoryTest, WithoutAFileTheDefaultsStand) {
    // A value other than the default, so that the check below fails if the view leaves old
    // settings in place.
    program_.settings.dividerRatio = 0.9f;
    auto history = Make();
    EXPECT_FLOAT_EQ(program_.settings.dividerRatio, 0.45f);
    EXPECT_EQ(program_.settings.showSplash, 1);
    EXPECT_NE(ReadFile(File()).find("ShowSplash=1\n"), std::string::npos);
}

TEST_F(HistoryTest, ListShowsTenRowsNewestFirstWithTheCurrentSelected) {
    auto history = Make();
    // The field differs in each call, so the twelve entries are twelve different places.
    for (int i = 1; i <= 12; ++i) Add(*history, i, 0, {}, std::to_string(i));
    history->ShowHistoryList(1);
    QListWidget* list = history->List();
    ASSERT_EQ(list->count(), 12);
    EXPECT_EQ(list->item(0)->text(), "12");
    EXPECT_EQ(list->item(11)->text(), "1");
    EXPECT_EQ(list->currentRow(), 0);
    // Ten rows plus one pixel of border at the top and bottom; the remaining two entries are
    // reached by scrolling.
    EXPECT_EQ(list->height(), 10 * list->sizeHintForRow(0) + 2);
    // QRect's bottom is the last row inside the rectangle, so one is added to get the edge at 268,
    // the height of the view area.
    EXPECT_EQ(list->geometry().bottom() + 1, 268);
    EXPECT_TRUE(history->IsListShown());
    history->ShowHistoryList(0);
    EXPECT_FALSE(history->IsListShown());
}

// The history inside a running reader: steps, the list and the menu-bar buttons.
class HistoryNavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reader_.Start();
        // Start records home, and the links add three more places. From index 0 on, the history is
        // L050000, L040001, L020000 and home.
        for (const char* link : {"L020000", "L040001", "L050000"})
            reader_.navigator().FollowLink(link);
    }
    History& history() { return reader_.navigator().History()->Model(); }
    HistoryView& list() { return *reader_.navigator().History(); }
    bool Enabled(int command) { return reader_.window().Menu()->IsButtonEnabled(command); }

    test::ReaderFixture reader_;
};

TEST_F(HistoryNavigationTest, BackForwardAndTheButtons) {
    ASSERT_EQ(history().EntryCount(), 4);
    EXPECT_TRUE(Enabled(kCmdBack));
    EXPECT_FALSE(Enabled(kCmdForward));
    EXPECT_TRUE(Enabled(kCmdHistoryList));

    // A step returns 0 when it worked and -1 when there is no place to go to.
    EXPECT_EQ(history().StepBack(), 0);
    EXPECT_EQ(history().CurrentIndex(), 1);
    EXPECT_EQ(reader_.navigator().CurrentViewCode(), kViewContentPage);
    // Showing an older place again must not record it as a new one.
    EXPECT_EQ(history().EntryCount(), 4);
    EXPECT_FALSE(history().SkipNext());
    EXPECT_TRUE(Enabled(kCmdForward));

    EXPECT_EQ(history().GoToEntry(3), 0);  // the oldest: home
    EXPECT_EQ(reader_.navigator().CurrentViewCode(), kViewGroups);
    EXPECT_FALSE(Enabled(kCmdBack));
    EXPECT_EQ(history().StepBack(), -1);
    // Four entries have the indexes 0 to 3, so 4 is refused.
    EXPECT_EQ(history().GoToEntry(4), -1);

    EXPECT_EQ(history().StepForward(), 0);
    EXPECT_EQ(reader_.navigator().CurrentViewCode(), kViewPlainText);
    // A new place after stepping back drops the places that were newer.
    reader_.navigator().FollowLink("L0a0001");
    // The current place was index 2, so the two newer ones go. The new place, L020000 and home
    // remain, which makes three.
    EXPECT_EQ(history().EntryCount(), 3);
    EXPECT_EQ(history().CurrentIndex(), 0);
    EXPECT_FALSE(Enabled(kCmdForward));
}

TEST_F(HistoryNavigationTest, ChoosingFromTheListGoesThere) {
    reader_.window().OnCommand(kCmdHistoryList);
    ASSERT_TRUE(list().IsListShown());
    QListWidgetItem* credits = list().List()->item(2);
    // The signal is emitted directly, which tests the reaction to a choice without depending on
    // where the row is drawn.
    emit list().List()->itemClicked(credits);
    EXPECT_FALSE(list().IsListShown());
    EXPECT_EQ(reader_.navigator().CurrentViewCode(), kViewPlainText);
    EXPECT_EQ(history().CurrentIndex(), 2);
    // The same command opens the list and closes it again, so sending it twice ends with a hidden
    // list.
    reader_.window().OnCommand(kCmdHistoryList);
    reader_.window().OnCommand(kCmdHistoryList);
    EXPECT_FALSE(list().IsListShown());
}

TEST_F(HistoryNavigationTest, HistoryAndSettingsSurviveARestart) {
    reader_.window().OnCommand(kCmdFontLarge);
    // Closing first lets the last run finish its settings file before it is copied.
    reader_.Close();
    test::ReaderFixture next;
    // The second reader has a configuration directory of its own, so the file must be there before
    // that reader starts.
    std::filesystem::copy(reader_.ConfigDir() / "VantrelGuide05.ini",
                          next.ConfigDir() / "VantrelGuide05.ini");
    next.Start();
    History& restored = next.navigator().History()->Model();
    ASSERT_EQ(restored.EntryCount(), 5);  // the four of the last run, then home again
    // Home is at 0 and the last run follows from 1, so index 2 is the place that L040001 opened.
    EXPECT_EQ(restored.Entries()[2].title, "Antimicrobial Agents: Penicillins");
    EXPECT_EQ(next.program().settings.fontSize, 1);
}

}  // namespace
}  // namespace vg
