#pragma once

#include <string>

#include "views/common/PressableTitle.h"
#include "views/common/ViewWindow.h"
#include "views/tree/TreeControl.h"

namespace vg {

class TitleStrip;

// The tree views' common window ("t_tree"): a title strip across the top and the tree control
// below it. Derived views fill the tree lazily through ExpandItem and act on a chosen item in
// ItemSelected; a fill may leave a pending item, which SelectPendingItem then chooses.
class ViewBase : public ViewWindow, public TreeOwner {
    Q_OBJECT
  public:
    static constexpr int kTreeId = 1002;
    static constexpr int kTitleBarId = 1003;
    static constexpr int kTitleBarHeight = PressableTitle::kStripHeight;
    // The tree starts below the strip's lower border.
    static constexpr int kTreeTop = 17;

    ViewBase(const ViewContext& context, QWidget* parent);

    void Show(int command) override { Show(command, true); }
    // A new layout keeps the chosen item; a fresh showing comes up with nothing chosen.
    void Refit() override { Show(1, false); }
    // The tree takes the keys.
    void TakeFocus() override;
    // 0 hides (clearing the selection); anything else lays out and shows, and with
    // `clearSelection` comes up with nothing chosen unless a fill left a pending item.
    void Show(int command, bool clearSelection);

    void SetTreeFont(const QFont& font);
    void SetTitleFont(const QFont& font);
    void SetTitle(const std::string& title);
    // The title without a final ":".
    std::string GetTitle() const;
    QTreeWidgetItem* InsertItem(QTreeWidgetItem* parent, const QString& text,
                                const TreeItemValue& value) {
        return tree_->InsertItem(parent, text, value);
    }
    bool RemovePlaceholder(QTreeWidgetItem* item) { return tree_->RemovePlaceholder(item); }
    static TreeItemValue GetItemParam(const QTreeWidgetItem* item) {
        return TreeControl::ItemValue(item);
    }

    virtual void SelectPendingItem() {}
    void ExpandItem(QTreeWidgetItem*, const TreeItemValue&, bool) override {}
    void ItemSelected(QTreeWidgetItem*) override {}

    TreeControl& Tree() const { return *tree_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Whether the last fill wants an item chosen when the view is shown.
    virtual bool HasPendingItem() const { return false; }

  private:
    TitleStrip* titleBar_;
    PressableTitle title_;
    TreeControl* tree_;
    std::string titleText_;
};

}  // namespace vg
