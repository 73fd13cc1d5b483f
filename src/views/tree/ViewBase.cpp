#include "views/tree/ViewBase.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "platform/ControlId.h"
#include "views/common/PopupView.h"
#include "views/common/TitleStrip.h"

namespace vg {

ViewBase::ViewBase(const ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, "t_tree", Qt::black),
      titleBar_(new TitleStrip(this)),
      title_(*titleBar_),
      tree_(new TreeControl(this, *this, context.fonts.NormalFont())) {
    SetControlId(titleBar_, kTitleBarId);
    titleBar_->setFont(context.fonts.TitleFont());
    SetControlId(tree_, kTreeId);
}

void ViewBase::TakeFocus() {
    Tree().setFocus();
}

void ViewBase::Show(int command, bool clearSelection) {
    tree_->Popup().Show(0);
    if (command == 0) {
        tree_->ClearSelection();
        hide();
        return;
    }
    setGeometry(context_.viewRect);
    const QRect client = rect();
    title_.Place(client);
    tree_->setGeometry(client.left(), client.top() + kTreeTop, client.width(),
                       client.height() - kTreeTop);
    if (clearSelection && !HasPendingItem()) {
        tree_->ClearSelectionQuietly();
        tree_->horizontalScrollBar()->setValue(0);
    }
    show();
}

void ViewBase::SetTreeFont(const QFont& font) {
    tree_->setFont(font);
}

void ViewBase::SetTitleFont(const QFont& font) {
    titleBar_->setFont(font);
}

void ViewBase::SetTitle(const std::string& title) {
    // The text is kept with its colon; only GetTitle drops it.
    titleText_ = title;
    title_.SetTitle(title, context_.viewRect.width());
}

std::string ViewBase::GetTitle() const {
    std::string title = titleText_;
    // back() is undefined on an empty string, hence the first test. One colon goes: "A:" gives "A"
    // and "A::" gives "A:".
    if (!title.empty() && title.back() == ':') title.pop_back();
    return title;
}

void ViewBase::mousePressEvent(QMouseEvent* event) {
    title_.Press(event->position().toPoint());
}

void ViewBase::mouseReleaseEvent(QMouseEvent*) {
    title_.Release();
}

}  // namespace vg
