#pragma once

#include <QWidget>
#include <memory>

#include "models/History.h"
#include "platform/DesktopSettings.h"
#include "platform/PrivateFont.h"

namespace vg {

class InputPanel;
class MenuBar;
class Navigator;
class Program;

// The reader's one top-level window: the views above, the menu bar along the bottom, and the
// input panel between them when it is open. It turns every menu command into a navigator or
// view operation.
class MainWindow : public QWidget {
    Q_OBJECT
  public:
    explicit MainWindow(Program& program, bool inputPanelEnabled = true);
    ~MainWindow() override;

    // Opens and checks the content database, adds the font, carries the notes over and
    // creates the navigator (which shows the intro screen). False, after telling the user,
    // when the content files are missing or damaged.
    bool Create();
    // Takes the place, size and full screen the window was last closed with (kept on the
    // desktop), and remembers them again as it closes. Runs that only draw a picture keep the
    // handheld's size and never call it.
    void KeepPlacement();
    MenuBar* CreateMainMenuBar();
    void OnCommand(int command);
    // A key of the accelerator table.
    void OnKeyCommand(int command);

    Navigator* GetNavigator() const { return navigator_.get(); }
    InputPanel* Panel() const { return inputPanel_; }
    MenuBar* Menu() const { return menuBar_; }

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    DesktopSettings Desktop() const;
    void SavePlacement();
    void ToggleFullScreen();
    // A step of the window scale: the window keeps its size on the screen where it can, the
    // views are laid out again, and the new scale is remembered for the next start.
    void ChangeScale(int command);
    void OnInputPanelChanged();
    void OnHistoryButtons(HistoryButtons buttons);
    void AskToExit();
    // A note being written when the window closes: saved, discarded or kept with the window,
    // as the user answers. False keeps the window open.
    bool SettleNote();
    int Message(const QString& text, unsigned style);
    void Shutdown();

    Program& program_;
    InputPanel* inputPanel_;
    MenuBar* menuBar_ = nullptr;
    PrivateFont font_;
    std::unique_ptr<Navigator> navigator_;
    bool shutDown_ = false;
    bool keepPlacement_ = false;
    // Where the window was and how large while neither full screen nor maximised: what it
    // returns to, and so what is remembered.
    WindowPlacement normalPlace_;
};

}  // namespace vg
