#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "authoring/HandbookModel.h"
#include "support/TempDir.h"

namespace vg {
class MainWindow;
class Navigator;
class Program;
}  // namespace vg

namespace vg::test {

// A reader on a handbook in a temp dir, with its own config directory and a message-box
// stand-in that records every message and answers with `answer`.
class ReaderFixture {
  public:
    struct Message {
        QString text;
        QString caption;
        unsigned style;
    };

    // Without `inputPanelEnabled` the reader runs as with --no-sip.
    explicit ReaderFixture(const HandbookModel& handbook, bool inputPanelEnabled = true);
    ReaderFixture();
    ~ReaderFixture();

    // main's start-up: the main window's creation shows the intro screen. False when the
    // content was refused.
    bool Create();
    // Create, then what the intro screen's timer does, without waiting for it.
    void Start();

    Program& program() { return *program_; }
    MainWindow& window() { return *window_; }
    Navigator& navigator();
    std::filesystem::path ContentDir() const { return dir_ / "content"; }
    std::filesystem::path ConfigDir() const { return dir_ / "config"; }
    // Deletes the window (and with it the navigator) as the reader's end does.
    void Close();

    std::vector<Message> messages;
    int answer = 7;  // No

  private:
    TempDir dir_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace vg::test
