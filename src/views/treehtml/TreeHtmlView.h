#pragma once

#include <QLabel>
#include <cstdint>
#include <string>
#include <vector>

#include "models/PaneDivider.h"
#include "views/common/PressableTitle.h"
#include "views/common/ViewWindow.h"
#include "views/tree/TreeFiller.h"

namespace vg {

class HtmlViewer;
class TitleStrip;

// A tree with an HTML pane ("t_treehtml"): the levels of a page as a tree at the top and,
// below a divider strip the stylus drags, the chosen record's sections as HTML, each labelled
// section anchored "0", "1", ... for the jump list. The tree's share of the height is the
// divider ratio, taken from the settings and handed back to them when the view goes.
class TreeHtmlView : public ViewWindow, public TreeOwner {
    Q_OBJECT
  public:
    static constexpr int kTreeId = 1001;
    static constexpr int kPaneId = 1002;
    static constexpr int kTitleBarId = 1003;
    static constexpr int kDividerId = 1004;

    TreeHtmlView(ViewContext& context, QWidget* parent);
    ~TreeHtmlView() override;

    std::optional<std::string> LoadPlace(const PlaceRequest& place) override;
    void Show(int command) override { Show(command, command != 0); }
    void Refit() override { Show(1, false); }
    // The tree takes the keys.
    void TakeFocus() override;
    void Show(int command, bool clearSelection);

    // Fills the tree for table `tableField` - 1 and marks the record's item pending, also on
    // the last level, so that back and index links reopen a record.
    void Fill(int tableField, int record);
    void SelectPendingItem() { filler_.SelectPendingItem(); }
    bool HasPendingItem() const { return filler_.HasPendingItem(); }
    void ExpandItem(QTreeWidgetItem* item, const TreeItemValue& value, bool path) override {
        filler_.ExpandItem(item, value, path);
    }
    void ItemSelected(QTreeWidgetItem* item) override;
    // Composes the record of an item (none: an empty page) into the pane.
    void ShowRecord(const QTreeWidgetItem* item);
    void GoToAnchor(const std::string& anchor);
    void ApplyFontSize();
    std::string GetTitle() const;
    void SetHistoryTitlePrefix(bool on) { historyTitlePrefix_ = on; }

    float DividerRatio() const { return divider_.Ratio(); }
    TreeControl& Tree() const { return *tree_; }
    HtmlViewer& Pane() const { return *pane_; }

  signals:
    void historyEntryAdded(const std::string& title, int tableField, std::uint16_t record);
    void linkFollowed(const std::string& link);
    // The jump list's entries for the record shown; empty when none is.
    void sectionsChanged(const std::vector<std::string>& sections);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void OnPaneLink(const QString& target);
    void ClearPane();

    Settings& settings_;
    ContentDatabase& database_;
    TitleStrip* titleBar_;
    PressableTitle title_;
    TreeControl* tree_;
    HtmlViewer* pane_;
    QLabel* strip_;
    TreeFiller filler_;
    PaneDivider divider_;
    int availableHeight_ = 0;
    bool historyTitlePrefix_ = false;
    bool dragging_ = false;
    int previousY_ = 0;
    int grabOffset_ = 0;
};

}  // namespace vg
