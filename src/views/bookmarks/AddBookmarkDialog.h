#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;

namespace vg {

class FaceButton;
class InputPanel;

// The modal Add Bookmark dialog: a title box over owner-drawn Save and Cancel buttons, in a
// window of its own over the main window, centred above the input panel, which it opens so that
// the title can be typed on it. The main window takes no input while it runs.
class AddBookmarkDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kEditId = 1000;
    static constexpr int kSaveId = 1004;
    static constexpr int kCancelId = 1005;
    static constexpr int kCaptionHeight = 20;
    static constexpr int kFrame = 1;
    // 123 x 34 dialog units of the 8-point system font.
    static constexpr int kClientWidth = 215;
    static constexpr int kClientHeight = 55;

    // `save` stores a title and says whether the dialog may close; `panel` may be null.
    AddBookmarkDialog(QWidget* owner, InputPanel* panel,
                      std::function<bool(const std::string& title)> save);

    // Runs the dialog, offering `title` selected, until Save (or Enter) or Cancel (or Escape)
    // ends it: kSaveId or kCancelId.
    int Run(const QString& title);

    QLineEdit* Edit() const { return edit_; }
    // Where the dialog goes on its owner (in the owner's coordinates): centred across it, and
    // down the part the input panel leaves free.
    static QPoint Placement(const QSize& owner, int visibleBottom, const QSize& dialog);

    // Escape, as Cancel.
    void reject() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void OnSave();
    void Finish(int result);

    InputPanel* panel_;
    std::function<bool(const std::string&)> save_;
    QLineEdit* edit_;
    FaceButton* saveButton_;
    FaceButton* cancelButton_;
};

}  // namespace vg
