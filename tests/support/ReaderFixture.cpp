#include "support/ReaderFixture.h"

#include <filesystem>

#include "platform/InputPanel.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "reader/Program.h"
#include "support/Fixtures.h"
#include "support/ReaderHandbook.h"

namespace vg::test {

ReaderFixture::ReaderFixture() : ReaderFixture(ReaderHandbook()) {}

ReaderFixture::ReaderFixture(const HandbookModel& handbook, bool inputPanelEnabled) {
    std::filesystem::create_directories(ContentDir());
    std::filesystem::create_directories(ConfigDir());
    WriteHandbook(handbook, ContentDir());
    ProgramPaths paths;
    paths.programDirectory = ContentDir();
    paths.contentDirectory = ContentDir();
    paths.userDirectory = ContentDir();
    paths.configDirectory = ConfigDir();
    program_ = std::make_unique<Program>(paths);
    // Set before the window exists, so messages during its construction are recorded too. The
    // lambda holds this fixture's address, which stays valid because the fixture can be neither
    // copied nor moved.
    program_->showMessage = [this](const QString& text, const QString& caption, unsigned style) {
        messages.push_back({text, caption, style});
        return answer;
    };
    window_ = std::make_unique<MainWindow>(*program_, inputPanelEnabled);
    // Key events sent by earlier tests make Qt list a keyboard; the reader starts as on a
    // device without one, whatever ran before.
    window_->Panel()->SetKeyboardAttached(false);
}

ReaderFixture::~ReaderFixture() {
    Close();
}

bool ReaderFixture::Create() {
    return window_->Create();
}

void ReaderFixture::Start() {
    Create();
    Navigator& nav = navigator();
    program_->startupStage = kStageCreatingViews;
    nav.CreateViews();
    nav.CreateMenuBar();
    nav.FollowLink("L000000");
    nav.TellAboutUserFiles();
}

Navigator& ReaderFixture::navigator() {
    return *window_->GetNavigator();
}

// May be called more than once: the destructor calls it again after a test has.
void ReaderFixture::Close() {
    if (window_) window_->close();
    window_.reset();
}

}  // namespace vg::test
