#include "views/checklist/FakeCheckListView.h"

#include <QCheckBox>
#include <algorithm>

#include "models/ListRowSource.h"
#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "views/common/TitleStrip.h"
#include "views/common/ViewContext.h"
#include "views/lists/FakeListView.h"

namespace vg {

namespace {

// A check box without a text answers a tap anywhere in its 20-pixel column, not only on the
// small mark drawn in it.
class RowCheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    bool hitButton(const QPoint& at) const override { return rect().contains(at); }
};

}  // namespace

FakeCheckListView::FakeCheckListView(const ViewContext& context, QWidget* owner,
                                     const ListRowSource* rows, bool sorted)
    : QWidget(owner),
      context_(context),
      title_(new TitleStrip(this)),
      list_(new FakeListView(this, 0, rows, sorted, context.fonts.NormalFont())),
      marks_(rows ? rows->RowCount() : 0) {
    setObjectName(QStringLiteral("t_fakechecklist"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    SetControlId(title_, kTitleId);
    title_->setFont(context_.fonts.TitleFont());
    list_->SetFont(context_.fonts.NormalFont());
    // A row opens another view: the keys move over the rows, Enter or Space opens one.
    list_->SetActivateOnKeyMove(false);
    connect(list_, &FakeListView::rowActivated, this, &FakeCheckListView::rowActivated);
    connect(list_, &FakeListView::rowsScrolled, this, [this](int newTop, int) { Relabel(newTop); });

    for (int k = 0; k < kBoxCount; ++k) AddBox();
    hide();
}

void FakeCheckListView::AddBox() {
    const int k = static_cast<int>(boxes_.size());
    auto* box = new RowCheckBox(this);
    SetControlId(box, kFirstBoxId + k);
    box->setFocusPolicy(Qt::NoFocus);
    box->hide();
    connect(box, &QCheckBox::clicked, this, [this, k] { OnBoxClicked(k); });
    boxes_.push_back(box);
}

void FakeCheckListView::SetTitle(const std::string& text) {
    titleText_ = text;
    title_->SetText(FromUtf8(text));
}

std::string FakeCheckListView::CopyTitle() const {
    if (!titleText_.empty() && titleText_.back() == ':')
        return titleText_.substr(0, titleText_.size() - 1);
    return titleText_;
}

void FakeCheckListView::SetTitleAlignment(int alignment) {
    static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter,
                                                    Qt::AlignRight};
    title_->SetAlignment(kAlignments[std::clamp(alignment, 0, 2)]);
}

void FakeCheckListView::Show(int flag) {
    if (flag != 0) LayOut();
    list_->Show(flag);
    ClearChecks();
    setVisible(flag != 0);
}

void FakeCheckListView::Refit() {
    LayOut();
    list_->Show(1);
    Relabel(list_->TopRow());
    show();
}

void FakeCheckListView::LayOut() {
    setGeometry(context_.viewRect);
    const int width = context_.viewRect.width();
    const int height = context_.viewRect.height();
    title_->setGeometry(-1, -1, width + 2, kTitleHeight);
    title_->show();
    list_->SetBounds(kBoxWidth, kRowsTop, width, height);
    PlaceBoxes();
}

void FakeCheckListView::PlaceBoxes() {
    const int rowHeight = list_->RowHeight();
    const int fit = rowHeight > 0 ? (context_.viewRect.height() - kRowsTop) / rowHeight : 0;
    // A tall view shows more rows than the boxes made at the start: each gets one.
    while (BoxCount() < fit) AddBox();
    const int shown = std::min(fit, marks_.RowCount());
    for (int k = 0; k < BoxCount(); ++k) {
        boxes_[k]->setGeometry(2, kRowsTop + k * rowHeight, kBoxWidth, rowHeight);
        boxes_[k]->setVisible(k < shown);
    }
}

void FakeCheckListView::ClearChecks() {
    marks_.ClearAll();
    for (QCheckBox* box : boxes_) box->setChecked(false);
    list_->SelectRow(0);
    list_->SelectRow(-1);
}

void FakeCheckListView::AppendRows(int count) {
    marks_.AppendRows(count);
}

void FakeCheckListView::RemoveRow(int row) {
    if (row < 0 || row >= marks_.RowCount()) return;
    marks_.RemoveRow(row);
    PlaceBoxes();
}

void FakeCheckListView::Reload() {
    list_->Reload();
    Relabel(list_->TopRow());
}

void FakeCheckListView::Relabel(int topRow) {
    const std::vector<bool> window = marks_.Window(topRow, BoxCount());
    for (int k = 0; k < BoxCount(); ++k)
        if (topRow + k < marks_.RowCount()) boxes_[k]->setChecked(window[k]);
}

void FakeCheckListView::OnBoxClicked(int k) {
    // The box has already flipped itself; with row 12 on top, box 3 flips the mark of row 15.
    marks_.Toggle(list_->TopRow() + k);
}

}  // namespace vg
