#include "views/duallist/DualList.h"

#include <QLabel>
#include <QMouseEvent>

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "resources/Bitmaps.h"
#include "resources/StripBitmaps.h"
#include "views/common/QtFontMetrics.h"
#include "views/common/ShownBitmap.h"
#include "views/common/TitleStrip.h"
#include "views/lists/FakeListView.h"

namespace vg {

DualList::DualList(ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("duallist"), Qt::white),
      page_(context.database),
      titleBar_(new TitleStrip(this)),
      strip_(new QLabel(this)),
      upper_(new FakeListView(this, 0, nullptr, true, context.fonts.NormalFont())),
      lower_(new FakeListView(this, 0, nullptr, true, context.fonts.NormalFont())) {
    SetControlId(strip_, kStripId);
    ShowStrip(*strip_, kBmpDualListStrip);
    SetControlId(titleBar_, kTitleBarId);
    titleBar_->setFont(context.fonts.TitleFont());
    for (FakeListView* list : {upper_, lower_}) list->SetFont(context.fonts.NormalFont());
    connect(upper_, &FakeListView::rowActivated, this,
            [this](int row) { lower_->SelectRow(DualListPage::Counterpart(page_.Upper(), row)); });
    connect(lower_, &FakeListView::rowActivated, this,
            [this](int row) { upper_->SelectRow(DualListPage::Counterpart(page_.Lower(), row)); });
}

std::optional<std::string> DualList::LoadPlace(const PlaceRequest& place) {
    if (page_.Load(place.Table())) {
        upper_->Reset(&page_.Upper());
        lower_->Reset(&page_.Lower());
        titleBar_->SetText(FromUtf8(page_.Title()));
    }
    // When Load returns false, lists and title stay as they were; the answer then depends on
    // whether a page is loaded at all, with nullopt for none.
    if (!page_.IsLoaded()) return std::nullopt;
    return std::string();
}

void DualList::TakeFocus() {
    upper_->TakeFocus();
}

void DualList::Show(int command) {
    if (command != 0) {
        setGeometry(context_.viewRect);
        const int width = this->width();
        const int height = this->height();
        titleHeight_ = MeasureTextHeight(titleBar_->Text().toStdU16String(), width,
                                         QtFontMetrics(titleBar_->font())) +
                       1;
        titleBar_->setGeometry(-1, -1, width + 2, kTitleStripHeight);
        titleBar_->show();
        const int half = (height - 17) / 2;
        strip_->setGeometry(0, half + 10, width, kStripHeight);
        upper_->SetBounds(0, 17, width, half + 10);
        upper_->Show(1);
        lower_->SetBounds(0, half + 25, width, height);
        lower_->Show(1);
    }
    setVisible(command != 0);
}

void DualList::mousePressEvent(QMouseEvent* event) {
    if (event->position().y() >= kTitleStripHeight) return;
    titleBar_->resize(titleBar_->width(), titleHeight_);
    titleExpanded_ = true;
    // An opened title can reach over the upper list, so it has to lie on top.
    titleBar_->raise();
    titleBar_->repaint();
}

void DualList::mouseReleaseEvent(QMouseEvent*) {
    if (!titleExpanded_) return;
    titleExpanded_ = false;
    titleBar_->resize(titleBar_->width(), kTitleStripHeight);
}

}  // namespace vg
