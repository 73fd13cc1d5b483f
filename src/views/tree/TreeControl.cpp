#include "views/tree/TreeControl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "platform/QtText.h"
#include "views/common/FocusRing.h"
#include "views/common/PopupView.h"

namespace vg {

namespace {

constexpr int kFieldRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;
// The pop-up of an entry: its whole text, at most this many characters.
constexpr int kPopupCharacters = 1023;
constexpr int kPopupHorizontalMargin = 3;
constexpr int kPopupVerticalMargin = 1;
constexpr int kPopupLineHeight = 16;
// Room the tree control leaves around an item's text.
constexpr int kLabelPadding = 3;

// Set while one tree's selection handler opens and closes items itself, so that the expand
// notifications this causes, in any tree view, fill nothing.
bool selectionExpands = false;

// QRect's right() and bottom() name the last pixel inside, so one is added to get exclusive edges:
// left 0 and width 10 give right() 9 and an edge of 10.
PixelRect ToPixelRect(const QRect& r) {
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

}  // namespace

TreeControl::TreeControl(QWidget* parent, TreeOwner& owner, const QFont& normalFont)
    : QTreeWidget(parent), owner_(owner) {
    setFont(normalFont);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(false);
    setAnimated(false);
    setUniformRowHeights(true);
    new FocusRing(this);
    // Long labels run on to the right and the tree scrolls sideways; the pop-up shows them whole.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* corner = new QWidget(this);
    corner->setAutoFillBackground(true);
    corner->setBackgroundRole(QPalette::Button);
    setCornerWidget(corner);
    popup_ = new PopupView(viewport(), normalFont);
    popup_->SetMargins(kPopupHorizontalMargin, kPopupVerticalMargin);
    popup_->SetLineHeight(kPopupLineHeight);
    longPress_.setSingleShot(true);
    longPress_.setInterval(kLongPressMs);
    connect(&longPress_, &QTimer::timeout, this, [this] { OnLongPress(); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { OnExpandedOrCollapsed(item); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { OnExpandedOrCollapsed(item); });
}

TreeControl::~TreeControl() {
    // Deleting the items tells no one: the owner is going too.
    blockSignals(true);
}

QTreeWidgetItem* TreeControl::InsertItem(QTreeWidgetItem* parent, const QString& text,
                                         const TreeItemValue& value) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, kFieldRole, value.tableField);
    item->setData(0, kKeyRole, value.key);
    return item;
}

TreeItemValue TreeControl::ItemValue(const QTreeWidgetItem* item) {
    if (!item) return {kPlaceholderField, 0};
    return {item->data(0, kFieldRole).toInt(), item->data(0, kKeyRole).toInt()};
}

bool TreeControl::RemovePlaceholder(QTreeWidgetItem* item) {
    QTreeWidgetItem* first = item->child(0);
    if (!first || ItemValue(first).tableField != kPlaceholderField) return false;
    // The press may have been on this very child; a later release or hold must not reach it once
    // it is deleted.
    if (pressedItem_ == first) pressedItem_ = nullptr;
    delete first;
    return true;
}

void TreeControl::SelectItem(QTreeWidgetItem* item) {
    if (item) {
        setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->clearSelection();
    }
}

void TreeControl::ClearSelectionQuietly() {
    // While this is set, OnSelectionChanged still brings selected_ up to date but closes no branch
    // and does not call the owner, so an open path stays open.
    suppressSelection_ = true;
    setFocus();
    ClearSelection();
    suppressSelection_ = false;
}

void TreeControl::RemoveAllItems() {
    suppressSelection_ = true;
    // Both pointers are dropped before clear() deletes the items, so no handler that runs
    // meanwhile can use a freed one.
    selected_ = nullptr;
    pressedItem_ = nullptr;
    clear();
    suppressSelection_ = false;
}

// Top-level items are at depth 0. Null gives -1, one above them, which lets OnSelectionChanged
// close the whole path when the selection is cleared.
int TreeControl::Depth(const QTreeWidgetItem* item) {
    if (!item) return -1;
    int depth = 0;
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) ++depth;
    return depth;
}

void TreeControl::OnSelectionChanged() {
    const QList<QTreeWidgetItem*> chosen = selectedItems();
    QTreeWidgetItem* item = chosen.isEmpty() ? nullptr : chosen.front();
    QTreeWidgetItem* previous = selected_;
    if (item == previous) return;
    selected_ = item;
    longPress_.stop();
    if (popup_->IsVisible()) {
        popup_->Show(0);
        return;
    }
    if (item && !suppressSelection_) {
        // The children are read before expandItem below. Raising selectionExpands afterwards keeps
        // the itemExpanded signal this causes from asking the owner a second time.
        owner_.ExpandItem(item, ItemValue(item), false);
        selectionExpands = true;
    }
    // A clearing acts only when closesPathOnClear_ is set. Whenever selectionExpands was raised
    // above, acts is true too, so the flag is sure to be lowered again.
    const bool acts = !suppressSelection_ && (item || closesPathOnClear_);
    setUpdatesEnabled(false);
    if (acts) {
        // Close the open path down to the new item's level, then open the new item.
        const int from = Depth(previous);
        const int to = Depth(item);
        QTreeWidgetItem* closing = previous;
        // Going from depth 3 to depth 1 collapses three items: the previous one and its parents at
        // depths 2 and 1. Going from 0 to 1 collapses none, so a child's parent stays open. With
        // nothing chosen, to is -1 and the null parent of the top item ends the loop.
        for (int i = 0; from >= to && i <= from - to && closing; ++i) {
            collapseItem(closing);
            closing = closing->parent();
        }
        if (item) {
            expandItem(item);
            scrollToItem(item);
        }
        selectionExpands = false;
    }
    setUpdatesEnabled(true);
    if (acts) owner_.ItemSelected(item);
}

void TreeControl::OnExpandedOrCollapsed(QTreeWidgetItem* item) {
    longPress_.stop();
    if (item && !suppressSelection_ && !selectionExpands)
        owner_.ExpandItem(item, ItemValue(item), false);
    if (popup_->IsVisible()) popup_->Show(0);
}

// A 40-pixel text gives a label 46 wide, cut at the cell's width. A press further right in the row
// misses it and selects nothing.
QRect TreeControl::LabelRect(const QTreeWidgetItem* item) const {
    const QRect cell = visualRect(indexFromItem(item));
    const int textWidth = fontMetrics().horizontalAdvance(item->text(0)) + 2 * kLabelPadding;
    return QRect(cell.left(), cell.top(), std::min(cell.width(), textWidth), cell.height());
}

void TreeControl::mousePressEvent(QMouseEvent* event) {
    popupClosedByPress_ = false;
    popupOpenAtPress_ = popup_->IsVisible();
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(at);
    if (item && LabelRect(item).contains(at)) {
        // The base class is not called for a press on a label, since Qt would select at once;
        // waiting for the release lets a hold still turn into the pop-up.
        pressedItem_ = item;
        longPress_.start();
        return;
    }
    pressedItem_ = nullptr;
    // Only the expand buttons left of a label act on a press; a press beside a label does nothing.
    if (item && at.x() < visualRect(indexFromItem(item)).left())
        QTreeWidget::mousePressEvent(event);
}

void TreeControl::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second tap of a quick pair is a tap like the first.
    mousePressEvent(event);
}

// popupOpenAtPress_ tells apart the two releases that find a pop-up: the one ending the hold that
// opened it leaves it up, and the one of the next tap closes it. Neither selects.
void TreeControl::mouseReleaseEvent(QMouseEvent*) {
    longPress_.stop();
    if (popup_->IsVisible()) {
        if (popupOpenAtPress_) popup_->Show(0);
        return;
    }
    if (!popupClosedByPress_ && pressedItem_) {
        SelectItem(pressedItem_);
        popupClosedByPress_ = true;
    }
}

void TreeControl::OnLongPress() {
    if (!pressedItem_) return;
    const QString text = pressedItem_->text(0).left(kPopupCharacters);
    popup_->SetText(text);
    popup_->SetMargins(kPopupHorizontalMargin, kPopupVerticalMargin);
    popup_->SetLineHeight(kPopupLineHeight);
    QRect anchor = LabelRect(pressedItem_);
    // A label scrolled off to the left is moved to 0 with its width kept: left -40 and right() 59
    // become 0 and a width of 100.
    if (anchor.left() < 0)
        anchor = QRect(0, anchor.top(), anchor.right() + 1 - anchor.left(), anchor.height());
    popup_->SetRect(
        popup_->ComputeRect(ToPixelRect(viewport()->rect()), ToPixelRect(anchor), text));
    popup_->Show(1);
    // Should the pop-up close before the button is let go, by a scroll for instance, this stops
    // that release from selecting the item.
    popupClosedByPress_ = true;
    popupOpenAtPress_ = false;
}

void TreeControl::keyPressEvent(QKeyEvent* event) {
    QTreeWidgetItem* focus = currentItem();
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            // The focus moves; choosing stays with Enter, as a tap.
            const CursorAction action = event->key() == Qt::Key_Up         ? MoveUp
                                        : event->key() == Qt::Key_Down     ? MoveDown
                                        : event->key() == Qt::Key_PageUp   ? MovePageUp
                                        : event->key() == Qt::Key_PageDown ? MovePageDown
                                        : event->key() == Qt::Key_Home     ? MoveHome
                                                                           : MoveEnd;
            const QModelIndex next = moveCursor(action, event->modifiers());
            if (next.isValid()) {
                // NoUpdate moves the current item and leaves the selection alone, so
                // OnSelectionChanged does not run.
                selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
                scrollTo(next);
            }
            return;
        }
        case Qt::Key_Left:
            if (focus && focus->isExpanded()) {
                collapseItem(focus);
            } else if (focus && focus->parent()) {
                selectionModel()->setCurrentIndex(indexFromItem(focus->parent()),
                                                  QItemSelectionModel::NoUpdate);
            }
            return;
        case Qt::Key_Right:
            if (focus) expandItem(focus);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focus) SelectItem(focus);
            return;
        default:
            // QWidget's handler stands in for the tree's, whose type-ahead search would choose
            // items by letter.
            QWidget::keyPressEvent(event);
    }
}

bool TreeControl::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTreeWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QTreeWidgetItem* item = itemAt(help->pos());
    const QRect label = item ? LabelRect(item) : QRect();
    if (item && !viewport()->rect().contains(label))
        QToolTip::showText(help->globalPos(), item->text(0), viewport(), label);
    else
        QToolTip::hideText();
    return true;
}

void TreeControl::scrollContentsBy(int dx, int dy) {
    // The pop-up is placed against a label that is about to move.
    popup_->Show(0);
    QTreeWidget::scrollContentsBy(dx, dy);
}

}  // namespace vg
