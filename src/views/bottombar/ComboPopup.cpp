#include "views/bottombar/ComboPopup.h"

#include <QFontMetrics>
#include <QListWidget>
#include <algorithm>

#include "platform/ControlId.h"
#include "views/common/Transient.h"
#include "views/common/ViewContext.h"

namespace vg {

ComboPopup::ComboPopup(const ViewContext& context, QWidget* mainWindow)
    : QWidget(mainWindow), context_(context), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("t_cbbpopup"));
    SetControlId(list_, kListId);
    list_->setFont(context_.fonts.normalFont);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setUniformItemSizes(true);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Choose(list_->row(item)); });
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Choose(list_->row(item)); });
    CloseOnEscape(this, [this] { ShowJumpList(0); });
    hide();
}

void ComboPopup::Load(const QStringList& labels) {
    Clear();
    const QFontMetrics metrics(context_.fonts.normalFont);
    entryCount_ = 1;
    for (const QString& label : labels) {
        list_->addItem(label);
        maxTextWidth_ = std::max(maxTextWidth_, metrics.horizontalAdvance(label));
        ++entryCount_;
    }
    maxTextWidth_ = std::min(maxTextWidth_, context_.viewRect.width() - 2);
}

void ComboPopup::Clear() {
    list_->clear();
    entryCount_ = 0;
    maxTextWidth_ = 0;
    selectedIndex_ = -1;
}

void ComboPopup::ShowJumpList(int command) {
    if (command == 0 || entryCount_ <= 0) {
        focus_.Close();
        hide();
        return;
    }
    const QRect view = context_.viewRect;
    const int bottom = view.y() + view.height();
    const int itemHeight = QFontMetrics(list_->font()).height();
    const int rows = std::min({entryCount_, kMaxRows, (bottom - view.y() + 13) / itemHeight});
    int width = maxTextWidth_ + 8;
    if (rows < entryCount_) width += kScrollBarRoom;
    width = std::min(width, view.width());
    list_->setGeometry(0, bottom - itemHeight * rows + 13, width, itemHeight * rows);
    list_->setVerticalScrollBarPolicy(rows < entryCount_ ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
    setGeometry(0, 0, 240, bottom + 20);
    show();
    raise();
    focus_.Open(list_);
    list_->setCurrentRow(selectedIndex_);
}

void ComboPopup::Choose(int index) {
    ShowJumpList(0);
    if (index < 0) return;
    selectedIndex_ = index;
    emit anchorChosen(std::to_string(index));
}

void ComboPopup::mousePressEvent(QMouseEvent*) {
    // The list takes its own taps: one that reaches the popup fell beside it.
    ShowJumpList(0);
}

}  // namespace vg
