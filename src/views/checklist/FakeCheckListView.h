#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "models/CheckMarks.h"

class QCheckBox;

namespace vg {

class FakeListView;
class ListRowSource;
class TitleStrip;
class ViewContext;

// A page of the user's own items under a title strip, with a check box before every visible
// row so that several rows can be marked and then deleted together. The list holds only the
// visible rows, so the marks are kept here, one per row, and the boxes are relabelled with the
// marks of the rows they stand for whenever the list scrolls.
class FakeCheckListView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kTitleId = 1000;
    static constexpr int kFirstBoxId = 2000;
    // The boxes made at the start; a view tall enough for more rows makes more.
    static constexpr int kBoxCount = 20;
    static constexpr int kBoxWidth = 20;
    static constexpr int kTitleHeight = 18;
    static constexpr int kRowsTop = 17;

    // A hidden child of `owner` that fills the context's view rectangle when shown. The rows
    // are the owner's and must outlive the view; one unchecked mark per row to begin with.
    FakeCheckListView(const ViewContext& context, QWidget* owner, const ListRowSource* rows,
                      bool sorted);

    void SetTitle(const std::string& text);
    // The title without one trailing colon.
    std::string CopyTitle() const;
    // 0 left, 1 centred, 2 right.
    void SetTitleAlignment(int alignment);
    // Lays out and shows (any flag but 0) or hides; either way every mark goes.
    void Show(int flag);
    // Lays out again for the view rectangle, keeping the marks, the selection and the scroll
    // position.
    void Refit();
    void ClearChecks();
    // More rows at the end, unchecked; they show at the owner's next Reload.
    void AppendRows(int count);
    bool IsChecked(int row) const { return marks_.IsChecked(row); }
    // Drops the row and its mark; the owner reloads afterwards.
    void RemoveRow(int row);
    void Reload();

    int RowCount() const { return marks_.RowCount(); }
    FakeListView* List() const { return list_; }
    QCheckBox* Box(int k) const { return boxes_[k]; }
    int BoxCount() const { return static_cast<int>(boxes_.size()); }

  signals:
    void rowActivated(int row);

  private:
    void AddBox();
    void LayOut();
    // Shows the boxes of the rows that fit and have a row, hides the others.
    void PlaceBoxes();
    void Relabel(int topRow);
    void OnBoxClicked(int k);

    const ViewContext& context_;
    TitleStrip* title_;
    FakeListView* list_;
    std::vector<QCheckBox*> boxes_;
    std::string titleText_;
    CheckMarks marks_;
};

}  // namespace vg
