#pragma once

#include <QWidget>
#include <vector>

namespace vg {

// The soft input panel: an on-screen keyboard above the menu bar that types into the control
// with the input focus. Opening or closing it emits stateChanged, which the main window takes
// as its cue to refit the views. A disabled panel (--no-sip) never opens.
class InputPanel : public QWidget {
    Q_OBJECT
  public:
    // `panelRect` is where the keyboard sits when open, in the parent's coordinates.
    InputPanel(QWidget* parent, const QRect& panelRect, bool enabled);

    bool IsOpen() const { return open_; }
    bool IsEnabled() const { return enabled_; }
    // The program's request to open the panel (a text-entry view comes up). Passed over while
    // a real keyboard is attached.
    void Show();
    void Hide();
    // The user's own key: opens the panel even beside a real keyboard, or closes it.
    void Toggle();
    // With a real keyboard the panel stays closed unless the user opens it. Whether there is
    // one is read from the system's input devices when the panel is made.
    void SetKeyboardAttached(bool attached) { keyboardAttached_ = attached; }
    // The part of the screen left to the views: above the keyboard when open, above the menu
    // bar when closed.
    QRect VisibleDesktop() const;
    QRect PanelRect() const { return panelRect_; }
    // Moves the keyboard to a new place (the main window was resized); its keys share out the
    // new width.
    void SetPanelRect(const QRect& panelRect);
    // While a modal window (a dialog) runs, the panel becomes a window of its own over it at the
    // same place on the screen, so that its keys still reach the dialog while the main window
    // waits; Dock puts it back into the main window.
    void FloatOver(QWidget* modal);
    void Dock();
    // The centre of the key showing `face` ("a", "Enter", "Shift"), in the panel's coordinates;
    // (-1, -1) when no key shows it.
    QPoint KeyCentre(const QString& face) const;

  signals:
    void stateChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    struct Key {
        QRect place;
        QString text;  // what it types; empty for the special keys
        int qtKey;
        QString face;
    };

    void Open();
    void BuildKeys();
    int KeyAt(const QPoint& point) const;
    void Type(const Key& key);

    QRect panelRect_;
    QWidget* home_ = nullptr;  // the main window while the panel floats
    bool enabled_;
    bool keyboardAttached_ = false;
    bool open_ = false;
    bool shifted_ = false;
    int pressed_ = -1;
    std::vector<Key> keys_;
};

}  // namespace vg
