#pragma once

#include <QTimer>
#include <QTreeWidget>

#include "models/LevelTree.h"

namespace vg {

class PopupView;

// What a tree control asks of the view it lies in: to fill an item's children, and to act on
// a chosen item (null when the selection was cleared).
class TreeOwner {
  public:
    virtual ~TreeOwner() = default;
    virtual void ExpandItem(QTreeWidgetItem* item, const TreeItemValue& value, bool path) = 0;
    virtual void ItemSelected(QTreeWidgetItem* item) = 0;
};

// The tree control of the tree views. A quick tap on an item's label selects it on release;
// holding it for 300 ms shows the item's whole text in a pop-up instead, and the next tap only
// closes the pop-up. Selecting an item opens it and closes the branch that was open before,
// down to the new item's level, so one path is open at a time. Arrow keys move the focus
// without choosing, Left and Right close and open, Enter chooses as a tap does.
// The corner between the two scroll bars is the bars' colour, whatever the view behind it.
class TreeControl : public QTreeWidget {
    Q_OBJECT
  public:
    static constexpr int kLongPressMs = 300;
    // A placeholder stands for children not read yet; it carries its first child's label.
    static constexpr int kPlaceholderField = -1;

    TreeControl(QWidget* parent, TreeOwner& owner, const QFont& normalFont);
    ~TreeControl() override;

    QTreeWidgetItem* InsertItem(QTreeWidgetItem* parent, const QString& text,
                                const TreeItemValue& value);
    static TreeItemValue ItemValue(const QTreeWidgetItem* item);
    // Deletes the item's placeholder child; false when it has none (its children are read).
    bool RemovePlaceholder(QTreeWidgetItem* item);

    QTreeWidgetItem* SelectedItem() const { return selected_; }
    void SelectItem(QTreeWidgetItem* item);
    // Clears the selection as the view does when it is shown anew: no item is chosen by it.
    void ClearSelectionQuietly();
    void ClearSelection() { SelectItem(nullptr); }
    void RemoveAllItems();
    // Whether clearing the selection also closes the open path (the tree with a pane).
    void SetClosesPathOnClear(bool closes) { closesPathOnClear_ = closes; }
    PopupView& Popup() const { return *popup_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // An item whose label runs past the tree's edge shows its whole text as a tip.
    bool viewportEvent(QEvent* event) override;

  private:
    void OnSelectionChanged();
    void OnExpandedOrCollapsed(QTreeWidgetItem* item);
    void OnLongPress();
    QRect LabelRect(const QTreeWidgetItem* item) const;
    static int Depth(const QTreeWidgetItem* item);

    TreeOwner& owner_;
    PopupView* popup_;
    QTimer longPress_;
    QTreeWidgetItem* selected_ = nullptr;
    QTreeWidgetItem* pressedItem_ = nullptr;
    bool popupClosedByPress_ = false;
    bool popupOpenAtPress_ = false;
    bool suppressSelection_ = false;
    bool closesPathOnClear_ = false;
};

}  // namespace vg
