#pragma once

#include <QStringList>
#include <QWidget>
#include <string>

#include "views/common/Transient.h"

class QListWidget;

namespace vg {

class ViewContext;

// The jump list that "Jump to:" opens: the labels of the shown record's sections over the
// whole screen, so that a tap beside the list closes it. Entry e scrolls to anchor "e".
class ComboPopup : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kListId = 1000;
    static constexpr int kMaxRows = 8;
    static constexpr int kScrollBarRoom = 14;

    ComboPopup(const ViewContext& context, QWidget* mainWindow);

    // The section labels of the shown record; an empty list still opens as one empty row.
    void Load(const QStringList& labels);
    void Clear();
    // 0 closes; anything else opens above the view rectangle's bottom, when there are entries.
    void ShowJumpList(int command);

    int EntryCount() const { return entryCount_; }
    int SelectedIndex() const { return selectedIndex_; }

  signals:
    void anchorChosen(const std::string& anchor);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void Choose(int index);

    const ViewContext& context_;
    QListWidget* list_;
    int selectedIndex_ = -1;
    int entryCount_ = 0;
    int maxTextWidth_ = 0;
    TransientFocus focus_;
};

}  // namespace vg
