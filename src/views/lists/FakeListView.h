#pragma once

#include <QFont>
#include <QFrame>
#include <QRect>
#include <QTimer>
#include <optional>

class QHelpEvent;
class QListWidget;
class QScrollBar;

namespace vg {

class ListRowSource;
class PopupView;

// The scrolled list for long row sets: only the rows of the visible window are in the list
// box, fetched from the owner's row source as they come into view and refilled as the list's
// own scroll bar moves. A tap chooses a row; a key move selects and, unless the owner asks
// otherwise, chooses it too; Enter or Space chooses the selected row.
class FakeListView : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kListBoxId = 1000;
    static constexpr int kScrollBarId = 2000;
    static constexpr int kScrollBarWidth = 13;
    static constexpr int kWheelRows = 3;
    static constexpr int kLongPressMs = 300;

    // The view is a hidden child of `owner`, laid out `topOffset` pixels below its top until
    // SetBounds is called. The rows are the owner's and must outlive the view or the next Reset.
    // A held row shows whole in `normalFont`, whatever font the rows have.
    FakeListView(QWidget* owner, int topOffset, const ListRowSource* rows, bool sorted,
                 const QFont& normalFont);

    // 0 hides; anything else lays out, refills and shows.
    void Show(int flag);
    // From now on lay out in this rectangle of the owner instead of below the top offset.
    void SetBounds(int left, int top, int right, int bottom);
    // Selects the row and scrolls it into the window; -1 (or a row beyond the list) selects
    // nothing.
    void SelectRow(int row);
    // Selects the row that matches typed text, or nothing.
    void FindPrefix(const QString& text);
    // Rereads the row count and the visible rows, keeps the scroll position and selects nothing.
    void Reload();
    // Hides the view and takes new rows, back at the top; the owner shows it again.
    void Reset(const ListRowSource* rows);
    int RowHeight() const;
    void SetFont(const QFont& font);
    void ChangeFont(const QFont& font);
    void SetTextColour(const QColor& colour);
    void SetBorder(bool on);
    // Whether moving the selection with the keys chooses the row (the default).
    void SetActivateOnKeyMove(bool activate) { activateOnKeyMove_ = activate; }
    // The rows take the keyboard focus.
    void TakeFocus();
    // Moves the selection as a navigation key does (arrows, pages, Home, End); false for any
    // other key.
    bool MoveSelection(int key);

    int RowCount() const { return rowCount_; }
    int TopRow() const { return topRow_; }
    int RowsThatFit() const { return rowsThatFit_; }
    int SelectedRow() const { return selectedRow_; }
    // The pop-up with a held row's whole text; null until the first long press.
    PopupView* Popup() const { return popup_; }

  signals:
    void rowActivated(int row);
    // After each scroll request of the list's own, before the refill.
    void rowsScrolled(int newTopRow, int oldTopRow);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LayOut();
    void Refill(int newTop);
    void ScrollRequest(int position);
    void OnScrollAction(int action);
    bool OnPen(QEvent* event);
    bool OnKey(QKeyEvent* event);
    void Wheel(QWheelEvent* event);
    void OnLongPress();
    // A row cut short shows its whole text as a tip.
    void ShowRowTip(const QHelpEvent& help);
    void HidePopup();
    int MaxTopRow() const;

    QFont popupFont_;
    QListWidget* listBox_;
    QScrollBar* scrollBar_;
    const ListRowSource* rows_;
    bool sorted_;
    int topOffset_;
    std::optional<QRect> bounds_;
    int rowCount_ = 0;
    int rangeMax_ = 0;
    int page_ = -1;  // rows of the loaded window; -1 before the first refill
    int topRow_ = 0;
    int rowsThatFit_ = 0;
    int selectedRow_ = -1;
    int pressedEntry_ = -1;
    QTimer longPress_;
    PopupView* popup_ = nullptr;
    bool longPressed_ = false;
    bool popupWasShowing_ = false;
    int wheelAngle_ = 0;
    bool activateOnKeyMove_ = true;
};

}  // namespace vg
