#include <gtest/gtest.h>

#include <fstream>

#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/NotesCarryOver.h"
#include "reader/Program.h"
#include "reader/ReaderOptions.h"
#include "resources/MenuDefinition.h"
#include "support/Fixtures.h"
#include "support/ReaderFixture.h"
#include "support/ReaderHandbook.h"
#include "support/TempDir.h"
#include "views/history/HistoryView.h"
#include "views/html/HtmlView.h"
#include "views/html/HtmlViewer.h"

namespace vg {
namespace {

TEST(MainWindow, ExitAsksFirst) {
    test::ReaderFixture reader;
    reader.Start();
    reader.window().OnCommand(kCmdExit);
    ASSERT_EQ(reader.messages.size(), 1u);
    EXPECT_EQ(reader.messages[0].text, "Are you sure you want to exit?");
    EXPECT_EQ(reader.messages[0].caption, "Vantrel Guide 2006");
    EXPECT_EQ(reader.messages[0].style, kMbYesNo | kMbIconQuestion);
    EXPECT_NE(reader.window().GetNavigator(), nullptr);  // No: everything stays

    // From here on the question is answered Yes, so the same command now goes through to the end.
    reader.answer = kIdYes;
    reader.window().OnCommand(kCmdExit);
    EXPECT_EQ(reader.window().GetNavigator(), nullptr);  // the navigator went first
    EXPECT_FALSE(reader.window().isVisible());
    EXPECT_TRUE(std::filesystem::exists(reader.ConfigDir() / "VantrelGuide05.ini"));
}

TEST(MainWindow, CommandsAreIgnoredWhileANoteIsEdited) {
    test::ReaderFixture reader;
    reader.Start();
    reader.navigator().FollowLink("L020000");
    // Setting the flag by hand puts the program in the state of an open note without needing an
    // editor.
    reader.program().noteEditing = true;
    for (int command : {kCmdHome, kCmdBack, kCmdExit, kCmdFontLarge, kCmdAbout})
        reader.window().OnCommand(command);
    // Each check catches different commands: Home or Back alone would leave the text page, Exit
    // would add a message and the large font would set fontSize to 1.
    EXPECT_EQ(reader.navigator().CurrentViewCode(), kViewPlainText);
    EXPECT_TRUE(reader.messages.empty());
    EXPECT_EQ(reader.program().settings.fontSize, 0);
    reader.program().noteEditing = false;
    // The same command works as soon as the flag is cleared, so nothing but the flag held it back.
    reader.window().OnCommand(kCmdHome);
    EXPECT_EQ(reader.navigator().CurrentViewCode(), kViewGroups);
}

TEST(MainWindow, FontCommandsChangeTheSizeOnlyWhenItDiffers) {
    test::ReaderFixture reader;
    reader.Start();
    reader.navigator().FollowLink("L020000");
    HtmlViewer* viewer = reader.navigator().Html()->Viewer();
    reader.window().OnCommand(kCmdFontMedium);  // already set: nothing
    EXPECT_EQ(viewer->ZoomLevel(), 2);
    reader.window().OnCommand(kCmdFontLarge);
    EXPECT_EQ(reader.program().settings.fontSize, 1);
    EXPECT_EQ(viewer->ZoomLevel(), 3);
    reader.window().OnCommand(kCmdFontSmall);
    EXPECT_EQ(viewer->ZoomLevel(), 1);
    EXPECT_EQ(reader.program().fonts.ContentFont().pixelSize(), MakeCellFont(14).pixelSize());
}

TEST(MainWindow, MenuCommandsOpenTheirNamedPages) {
    test::ReaderFixture reader;
    reader.Start();
    struct Case {
        int command;
        int view;
        const char* title;
    };
    const Case cases[] = {{kCmdAbout, kViewPlainText, "About This Handbook"},
                          {kCmdAboutMaker, kViewPlainText, "About ZELMOR"},
                          {kCmdLegitimacyNotice, kViewPlainText, "Legitimacy Notice"},
                          {kCmdHome, kViewGroups, "Home"}};
    for (const Case& c : cases) {
        reader.window().OnCommand(c.command);
        EXPECT_EQ(reader.navigator().CurrentViewCode(), c.view) << c.command;
        // The title of the newest history entry tells apart the three commands that all end in the
        // plain text view.
        EXPECT_EQ(reader.navigator().History()->Model().Entries().back().title, c.title);
    }
}

TEST(MainWindow, RefusesAForeignDatabase) {
    struct Case {
        std::string nameField;  // the 32 bytes at the start of Data.pdb
        bool accepted;
    };
    // The name has 31 characters, so with its closing NUL it fills the 32 bytes exactly. The last
    // case keeps 30 characters and adds two NULs: the field is still 32 bytes long and terminated,
    // but the name is one character short.
    const std::string name = "VantrelGuide Database by ZELMOR";
    const Case cases[] = {{name + '\0', true},
                          {name + 'x', false},  // no NUL within the 32 bytes
                          {name.substr(0, 30) + std::string(2, '\0'), false}};
    for (const Case& c : cases) {
        test::ReaderFixture reader;
        {
            // Opening for both reading and writing keeps the existing contents, so only the first
            // 32 bytes change and the rest of the database stays as it was. The enclosing block
            // closes the stream, which puts the bytes on disk before Create reads them.
            std::fstream data(reader.ContentDir() / "Data.pdb",
                              std::ios::in | std::ios::out | std::ios::binary);
            data.write(c.nameField.data(), 32);
        }
        EXPECT_EQ(reader.Create(), c.accepted) << c.nameField;
        // This must be an ASSERT, because the checks below index messages[0].
        ASSERT_EQ(reader.messages.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_EQ(reader.messages[0].text, "Database files are missing or damaged.");
            EXPECT_EQ(reader.messages[0].caption, "Vantrel Guide 2006");
            EXPECT_EQ(reader.messages[0].style, unsigned{kMbIconError});
            EXPECT_EQ(reader.window().GetNavigator(), nullptr);
        }
    }
    test::ReaderFixture missing;
    // A database file that is absent altogether has to stop the creation just as a wrong name
    // does.
    std::filesystem::remove(missing.ContentDir() / "Strings.pdb");
    EXPECT_FALSE(missing.Create());
}

// Calls the carry-over four times on the same two directories, so each step relies on the files
// the step before has left.
TEST(NotesCarryOver, CopiesOnlyWhatThisEditionLacks) {
    test::TempDir dir;
    const auto previous = dir / "old";
    const auto current = dir / "new";
    std::filesystem::create_directories(previous);
    std::filesystem::create_directories(current);
    std::ofstream(dir / "registry.ini")
        << "[" << kPreviousEditionKey << "]\nInstallDir=" << previous.string() << "\n\n["
        << kThisEditionKey << "]\nInstallDir=" << current.string() << "\n";
    auto write = [](const std::filesystem::path& file, const char* text) {
        // The stream is a temporary that is closed at the end of the statement, so the text is on
        // disk before the next call looks for it.
        std::ofstream(file) << text;
    };
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    write(previous / "notes.vsd", "old data");
    write(previous / "notes.vsi", "old index");
    write(current / "notes.vsi", "new index");

    // This edition's own index is never paired with the other edition's data.
    CarryNotesOver(Registry(dir / "registry.ini"), current);
    EXPECT_FALSE(std::filesystem::exists(current / "notes.vsd"));
    EXPECT_EQ(read(current / "notes.vsi"), "new index");  // never overwritten

    // Without its own index this edition has no notes at all, so both files now come across
    // together.
    std::filesystem::remove(current / "notes.vsi");
    CarryNotesOver(Registry(dir / "registry.ini"), current);
    EXPECT_EQ(read(current / "notes.vsd"), "old data");
    EXPECT_EQ(read(current / "notes.vsi"), "old index");

    // This edition holds a complete pair by now, so a later change in the old directory must not
    // reach it.
    write(previous / "notes.vsd", "changed");
    CarryNotesOver(Registry(dir / "registry.ini"), current);
    EXPECT_EQ(read(current / "notes.vsd"), "old data");

    std::filesystem::remove(current / "notes.vsd");
    std::filesystem::remove(current / "notes.vsi");
    // The target is empty again and the old files still exist. Only the missing registry file, and
    // with it the missing InstallDir, keeps them from being copied.
    CarryNotesOver(Registry(dir / "missing.ini"), current);
    EXPECT_FALSE(std::filesystem::exists(current / "notes.vsd"));
}

TEST(ReaderOptions, CommandLine) {
    // A value may follow as the next argument or after an equals sign; this list mixes both forms,
    // and the next one swaps them.
    ReaderOptions options = ParseReaderOptions(
        {"--content", "/c", "--no-sip", "--screenshot=a.png", "--go", "L020000"});
    EXPECT_TRUE(options.error.empty());
    EXPECT_EQ(options.content, std::filesystem::path("/c"));
    EXPECT_TRUE(options.noSip);
    EXPECT_EQ(options.screenshot, std::filesystem::path("a.png"));
    ASSERT_TRUE(options.go);
    EXPECT_EQ(options.go->link, "L020000");
    // A link without a comma leaves secondRecord unset, which is different from a record number of
    // 0.
    EXPECT_FALSE(options.go->secondRecord);
    const ReaderOptions grid = ParseReaderOptions({"--screenshot", "a.png", "--go=L140002,65535"});
    ASSERT_TRUE(grid.go);
    EXPECT_EQ(grid.go->link, "L140002");
    // 65535 is the largest value 16 bits can hold and is still accepted; 65536 is refused below.
    EXPECT_EQ(grid.go->secondRecord, 65535);
    EXPECT_TRUE(ParseReaderOptions({"--help"}).help);
    EXPECT_TRUE(ParseReaderOptions({"--version"}).version);
    // Each list is wrong in one way: a value is missing, the option is unknown, --go comes without
    // --screenshot, or the second record is empty, too large, negative or followed by a letter.
    // The first element names its type so that the compiler can deduce it for the bare braces
    // after it.
    for (std::vector<std::string> wrong : {std::vector<std::string>{"--content"},
                                           {"--bogus"},
                                           {"--go", "L000000"},
                                           {"--screenshot", "a.png", "--go", "L140002,"},
                                           {"--screenshot", "a.png", "--go", "L140002,65536"},
                                           {"--screenshot", "a.png", "--go", "L140002,-1"},
                                           {"--screenshot", "a.png", "--go", "L140002,2x"}})
        EXPECT_FALSE(ParseReaderOptions(wrong).error.empty());
}

TEST(ReaderOptions, TheWindowSizeOfAScreenshot) {
    const struct {
        const char* value;
        int width;  // 0: refused
        int height;
    } cases[] = {
        {"1024x768", 1024, 768},
        {"240x294", 240, 294},
        {"4096x4096", 4096, 4096},
        {"0480x0640", 480, 640},
        {"239x294", 0, 0},
        {"240x293", 0, 0},
        {"4097x768", 0, 0},
        {"1024x4097", 0, 0},
        {"1024X768", 0, 0},
        {"1024x", 0, 0},
        {"x768", 0, 0},
        {"1024x768x2", 0, 0},
        {"+1024x768", 0, 0},
        {"1024 x 768", 0, 0},
        {"-300x300", 0, 0},
        {"", 0, 0},
        {"99999999999999999999x300", 0, 0},
    };
    for (const auto& c : cases) {
        const ReaderOptions options =
            ParseReaderOptions({"--screenshot", "a.png", "--size", c.value});
        if (c.width == 0) {
            EXPECT_FALSE(options.size) << c.value;
            EXPECT_NE(options.error.find("--size"), std::string::npos) << c.value;
            EXPECT_EQ(options.error.find('\n'), std::string::npos) << c.value;
            continue;
        }
        EXPECT_TRUE(options.error.empty()) << c.value << ": " << options.error;
        ASSERT_TRUE(options.size) << c.value;
        EXPECT_EQ(options.size->width, c.width) << c.value;
        EXPECT_EQ(options.size->height, c.height) << c.value;
    }
    EXPECT_EQ(ParseReaderOptions({"--screenshot=a.png", "--size=480x640"}).size->height, 640);
    EXPECT_FALSE(ParseReaderOptions({"--size", "480x640"}).error.empty());
    EXPECT_FALSE(ParseReaderOptions({"--screenshot", "a.png", "--size"}).error.empty());
}

}  // namespace
}  // namespace vg
