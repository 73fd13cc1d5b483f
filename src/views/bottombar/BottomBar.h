#pragma once

#include <QFrame>
#include <array>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QAbstractButton;

namespace vg {

class ComboPopup;
class ViewContext;

// The 22-pixel strip under the views whose controls follow the view above it: the index's
// search box, "Jump to:" for pages with sections, or the buttons of the bookmark list, the note
// list and the note form.
class BottomBar : public QFrame {
    Q_OBJECT
  public:
    enum Mode : int {
        kModeNone = 0,
        kModeSearch = 1,
        kModeJump = 4,
        kModeBookmarks = 5,
        kModeNotes = 6,
        kModeNoteForm = 7,
    };
    static constexpr int kSearchLabelId = 5000;
    static constexpr int kSearchBoxId = 5001;
    static constexpr int kLogoId = 5002;
    static constexpr int kJumpLabelId = 6000;
    static constexpr int kJumpArrowId = 6001;
    static constexpr int kDeleteId = 7000;
    static constexpr int kAddId = 7001;
    static constexpr int kSaveId = 7002;
    static constexpr int kCancelId = 7003;
    static constexpr int kHeight = 21;  // taken off the view rectangle
    static constexpr int kSearchLength = 30;

    BottomBar(ViewContext& context, QWidget* mainWindow);

    // 0 hides; -1 repeats the last command. Any other shows the bar under the view rectangle,
    // which it shortens by 21 pixels, when a mode is set.
    void ShowBar(int command);
    void SetMode(int mode);
    int CurrentMode() const { return mode_; }
    // Sets the search box's text with the caret after it; with `focus` the box takes the input
    // focus, which opens the input panel.
    void SetSearchText(const QString& text, bool focus);
    QLineEdit* SearchBox() const { return searchBox_; }

    // The jump list: the labels (UTF-8) of the shown record's labelled non-empty sections, in
    // anchor order.
    void LoadSections(const std::vector<std::string>& labels);
    void ClearSections();
    void ShowJumpList(int command);
    ComboPopup& JumpList() const { return *jumpList_; }

  signals:
    // The search box's text after each change.
    void searchChanged(const QString& text);
    void searchFocused();
    // A section of the jump list was chosen: the anchor its page gives it.
    void jumpChosen(const std::string& anchor);
    // The buttons of the bookmark list, the note list and the note form; Delete acts on the
    // list of the mode set.
    void deleteClicked();
    void addClicked();
    void saveClicked();
    void cancelClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAbstractButton* MakeButton(int id, int normal, int pressed);
    // Places the controls of the mode set along the bar's width.
    void PlaceControls();

    ViewContext& context_;
    ComboPopup* jumpList_;
    QLabel* searchLabel_;
    QLineEdit* searchBox_;
    QLabel* logo_;
    QLabel* jumpLabel_;
    QLabel* jumpArrow_;
    std::array<QAbstractButton*, 4> buttons_{};  // Delete, Add, Save, Cancel
    QLineEdit* activeEdit_ = nullptr;
    int showState_ = 5;
    int mode_ = kModeNone;
};

}  // namespace vg
