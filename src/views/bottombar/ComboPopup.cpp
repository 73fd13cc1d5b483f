#include "views/bottombar/ComboPopup.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>

#include "platform/ControlId.h"
#include "views/common/Transient.h"
#include "views/common/ViewContext.h"

namespace vg {

ComboPopup::ComboPopup(const ViewContext& context, QWidget* mainWindow)
    : QWidget(mainWindow), context_(context), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("t_cbbpopup"));
    SetControlId(list_, kListId);
    list_->setFont(context_.fonts.NormalFont());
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
    const QFontMetrics metrics(context_.fonts.NormalFont());
    entryCount_ = 1;
    for (const QString& label : labels) {
        list_->addItem(label);
        maxTextWidth_ = std::max(maxTextWidth_, metrics.horizontalAdvance(label));
        ++entryCount_;
    }
}

void ComboPopup::Clear() {
    // A list of another record, or of none, is not left open over the next page.
    hide();
    list_->clear();
    entryCount_ = 0;
    maxTextWidth_ = 0;
    selectedIndex_ = -1;
}

void ComboPopup::ShowJumpList(int command) {
    // A record without a labelled section has nothing to jump to; an empty list would only
    // cover the page.
    if (command == 0 || list_->count() == 0) {
        focus_.Close();
        hide();
        return;
    }
    const QRect view = context_.viewRect;
    const int bottom = view.y() + view.height();
    // The list's own frame, rows and scroll bar, so that every row shows whole and every label
    // that has room shows uncut.
    const int frame = 2 * list_->frameWidth();
    const int itemHeight =
        list_->count() > 0 ? list_->sizeHintForRow(0) : QFontMetrics(list_->font()).height();
    const int rows =
        std::min({entryCount_, kMaxRows, (bottom - view.y() + 13 - frame) / itemHeight});
    const bool scrolls = rows < entryCount_;
    // The widest label is measured against the view as it is now: the window may have grown or
    // shrunk since the list was loaded.
    const int textWidth = std::min(maxTextWidth_, view.width() - 2);
    int width = std::max(textWidth + 8, list_->sizeHintForColumn(0)) + frame;
    if (scrolls) width += std::max(kScrollBarRoom, list_->verticalScrollBar()->sizeHint().width());
    width = std::min(width, view.width());
    const int height = itemHeight * rows + frame;
    list_->setGeometry(0, bottom + 13 - height, width, height);
    list_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setGeometry(0, 0, view.x() + view.width(), bottom + 20);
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
