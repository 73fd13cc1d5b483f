#pragma once

#include <QWidget>
#include <array>

class QMenu;
class QToolButton;

namespace vg {

// The menu bar along the bottom: ten image buttons (two of them open drop-down menus, and the
// main-menu button a third) with separators after the first and before the last button.
class MenuBar : public QWidget {
    Q_OBJECT
  public:
    explicit MenuBar(QWidget* parent);

    // The images shown for disabled buttons: the bitmap of that number, ten 16 x 16 images in
    // button order.
    void SetDisabledImages(int bitmap);
    void EnableButton(int command, bool enable);
    bool IsButtonEnabled(int command) const;
    QToolButton* Button(int command) const;
    // Drop-down 0 (main menu), 1 (notes) or 2 (bookmarks), with its items.
    QMenu* Popup(int popup);
    // Opens the drop-down of the button with this command, as a tap on it does; false when
    // the command has no drop-down.
    bool OpenDropDown(int command);

  signals:
    void commandTriggered(int command);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Puts the items into a drop-down the first time it opens or is asked for: a menu that is
    // never opened lays out nothing, not even when a hidden window is drawn off screen.
    void FillPopup(int popup);
    void PlaceButtons(int barWidth);
    static QPixmap Cell(const QPixmap& strip, int index);
    // Draws the bitmaps at the device pixel ratio of the moment and gives them to the buttons.
    void LoadImages();

    int disabledBitmap_ = 0;  // none until set
    std::array<QToolButton*, 10> buttons_{};
    std::array<QMenu*, 3> popups_{};
    std::array<int, 2> separators_{};
};

}  // namespace vg
