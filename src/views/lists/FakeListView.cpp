#include "views/lists/FakeListView.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "models/ListRowSource.h"
#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "text/Utf8.h"
#include "views/common/FocusRing.h"
#include "views/common/PopupView.h"

namespace vg {

FakeListView::FakeListView(QWidget* owner, int topOffset, const ListRowSource* rows, bool sorted,
                           const QFont& normalFont)
    : QFrame(owner),
      popupFont_(normalFont),
      listBox_(new QListWidget(this)),
      scrollBar_(new QScrollBar(Qt::Vertical, this)),
      rows_(rows),
      sorted_(sorted),
      topOffset_(topOffset),
      rowCount_(rows ? rows->RowCount() : 0) {
    setObjectName(QStringLiteral("t_fakelist"));
    SetControlId(listBox_, kListBoxId);
    SetControlId(scrollBar_, kScrollBarId);
    listBox_->setFrameShape(QFrame::NoFrame);
    listBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listBox_->setUniformItemSizes(true);
    listBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A press is the list's own (a tap or a long press): the keys come to the rows with a tap
    // or Tab, never with a press that only holds a row up to read it.
    listBox_->setFocusPolicy(Qt::TabFocus);
    // A row longer than the box ends with "…"; holding the pointer on it shows it whole.
    listBox_->setTextElideMode(Qt::ElideRight);
    listBox_->installEventFilter(this);
    listBox_->viewport()->installEventFilter(this);
    scrollBar_->installEventFilter(this);
    new FocusRing(listBox_);
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &FakeListView::OnScrollAction);
    longPress_.setSingleShot(true);
    longPress_.setInterval(kLongPressMs);
    connect(&longPress_, &QTimer::timeout, this, &FakeListView::OnLongPress);
    hide();
}

int FakeListView::RowHeight() const {
    return QFontMetrics(listBox_->font()).height();
}

int FakeListView::MaxTopRow() const {
    // With 25 rows and 10 that fit, the last top row is 15; a list that fits whole gives 0.
    return std::max(rowCount_ - rowsThatFit_, 0);
}

void FakeListView::SetBounds(int left, int top, int right, int bottom) {
    bounds_ = QRect(left, top, right - left, bottom - top);
}

void FakeListView::LayOut() {
    if (bounds_) {
        setGeometry(*bounds_);
    } else if (QWidget* owner = parentWidget()) {
        setGeometry(0, topOffset_, owner->width(), owner->height() - topOffset_);
    }
    const QRect inside = contentsRect();
    listBox_->setGeometry(inside.x(), inside.y(), inside.width() - kScrollBarWidth,
                          inside.height());
    // QRect::right() is the last pixel inside, hence the + 1 before the bar's width comes off.
    scrollBar_->setGeometry(inside.right() + 1 - kScrollBarWidth, inside.y(), kScrollBarWidth,
                            inside.height());
    const int height = RowHeight();
    // Only whole rows count: 100 pixels at 16 a row give 6.
    rowsThatFit_ = height > 0 ? inside.height() / height : 0;
}

void FakeListView::Show(int flag) {
    if (flag == 0) {
        hide();
        return;
    }
    LayOut();
    rangeMax_ = std::max(rowCount_ - 1, 0);
    // A window that would run past the last row ends on it, as scrolling does.
    const int position = std::min(scrollBar_->value(), MaxTopRow());
    {
        const QSignalBlocker blocker(scrollBar_);
        scrollBar_->setRange(0, MaxTopRow());
        scrollBar_->setPageStep(std::max(rowsThatFit_, 1));
        scrollBar_->setValue(position);
    }
    Refill(position);
    HidePopup();
    show();
}

// Moves the loaded window to newTop, keeping the rows that the old and new windows share. Going
// from top 0 to 3 with 10 rows fitting, the old window is 0 to 9 and the new one 3 to 12: rows 0
// to 2 leave at the top, 10 to 12 are added at the bottom, and 3 to 9 stay as they are. Kept items
// are not read again, so a changed text or font needs the box cleared first.
void FakeListView::Refill(int newTop) {
    const int oldTop = topRow_;
    // With page_ at -1 and topRow_ at 0 this is -2, so nothing is removed below and the whole
    // window is added.
    const int oldLast = topRow_ + page_ - 1;
    const bool wholeList = rowsThatFit_ > rangeMax_;
    const int newLast = wholeList ? rangeMax_ : newTop + rowsThatFit_ - 1;
    if (newTop != oldTop || newLast != oldLast) {
        listBox_->setUpdatesEnabled(false);
        for (int row = oldTop; row < newTop && row <= oldLast; ++row) delete listBox_->takeItem(0);
        for (int row = std::max(newLast + 1, oldTop); row <= oldLast; ++row)
            delete listBox_->takeItem(listBox_->count() - 1);
        if (rowCount_ > 0) {
            const int rowHeight = RowHeight();
            auto makeItem = [&](int row) {
                auto* item = new QListWidgetItem(ToQString(Utf8Decode(rows_->ItemText(row))));
                item->setData(Qt::UserRole, row);
                item->setSizeHint(QSize(0, rowHeight));
                return item;
            };
            int index = 0;
            for (int row = newTop; row < oldTop && row <= newLast; ++row)
                listBox_->insertItem(index++, makeItem(row));
            for (int row = std::max(oldLast + 1, newTop); row <= newLast; ++row)
                listBox_->addItem(makeItem(row));
        }
        listBox_->scrollToTop();
        listBox_->setUpdatesEnabled(true);
        topRow_ = newTop;
        page_ = wholeList ? rangeMax_ + 1 : rowsThatFit_;
    }
    // Row 25 with top row 20 is entry 5. A selection scrolled out below keeps its number in
    // selectedRow_ and is marked again when a refill brings it back.
    const int entry = selectedRow_ - topRow_;
    if (selectedRow_ >= 0 && entry < listBox_->count())
        listBox_->setCurrentRow(entry);
    else
        listBox_->clearSelection();
}

// Scrolls no further than needed: with top row 0 and 10 rows fitting, row 12 makes row 3 the top,
// so that it is the last in view. Emits neither rowActivated nor rowsScrolled.
void FakeListView::SelectRow(int row) {
    selectedRow_ = row < rowCount_ ? row : -1;
    if (selectedRow_ < 0) {
        listBox_->clearSelection();
        return;
    }
    int position = topRow_;
    if (row < topRow_)
        position = row;
    else if (row >= topRow_ + rowsThatFit_)
        position = row - rowsThatFit_ + 1;
    position = std::clamp(position, 0, MaxTopRow());
    {
        const QSignalBlocker blocker(scrollBar_);
        scrollBar_->setValue(position);
    }
    Refill(position);
}

void FakeListView::TakeFocus() {
    listBox_->setFocus();
}

void FakeListView::FindPrefix(const QString& text) {
    SelectRow(rows_ ? vg::FindPrefix(*rows_, ToUtf8(text), sorted_) : -1);
}

void FakeListView::Reload() {
    // The owner's way to say that row texts or the number of rows changed.
    rowCount_ = rows_ ? rows_->RowCount() : 0;
    const int position = scrollBar_->value();
    // Refill would keep the rows it takes as loaded, so the window is forgotten; the position
    // survives in the scroll bar, where Show picks it up.
    page_ = -1;
    topRow_ = 0;
    listBox_->clear();
    Show(5);
    SelectRow(position + rowsThatFit_ - 1);
    SelectRow(-1);
}

void FakeListView::Reset(const ListRowSource* rows) {
    Show(0);
    rows_ = rows;
    rowCount_ = rows ? rows->RowCount() : 0;
    page_ = -1;
    topRow_ = 0;
    selectedRow_ = -1;
    {
        const QSignalBlocker blocker(scrollBar_);
        // Show takes its starting position from the bar, so going back to the top needs this as
        // well as topRow_.
        scrollBar_->setValue(0);
    }
    listBox_->clear();
}

void FakeListView::SetFont(const QFont& font) {
    // Rows already loaded keep their old height; use ChangeFont once the list is shown.
    listBox_->setFont(font);
}

void FakeListView::ChangeFont(const QFont& font) {
    listBox_->setFont(font);
    if (isVisible()) {
        // Rows of the old height leave the box; the window is loaded again at the new one.
        page_ = -1;
        topRow_ = 0;
        listBox_->clear();
        Show(1);
    }
}

void FakeListView::SetTextColour(const QColor& colour) {
    QPalette palette = listBox_->palette();
    palette.setColor(QPalette::Text, colour);
    listBox_->setPalette(palette);
}

void FakeListView::SetBorder(bool on) {
    setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(1);
}

void FakeListView::HidePopup() {
    if (popup_) popup_->Show(0);
}

void FakeListView::OnLongPress() {
    if (pressedEntry_ < 0 || pressedEntry_ >= listBox_->count()) return;
    const QString text = listBox_->item(pressedEntry_)->text();
    if (!popup_) popup_ = new PopupView(listBox_, popupFont_);
    popup_->SetText(text);
    popup_->SetMargins(3, 1);
    popup_->SetLineHeight(16);
    const QRect client = listBox_->rect();
    QRect entry = listBox_->visualItemRect(listBox_->item(pressedEntry_));
    if (entry.left() < 0) entry.setLeft(0);
    popup_->SetRect(popup_->ComputeRect(
        {client.left(), client.top(), client.right() + 1, client.bottom() + 1},
        {entry.left(), entry.top(), entry.right() + 1, entry.bottom() + 1}, text));
    popup_->Show(1);
    longPressed_ = true;
}

void FakeListView::ShowRowTip(const QHelpEvent& help) {
    const QListWidgetItem* item = listBox_->itemAt(help.pos());
    const QRect entry = item ? listBox_->visualItemRect(item) : QRect();
    const int margins =
        2 * (listBox_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, listBox_) + 1);
    if (item && listBox_->fontMetrics().horizontalAdvance(item->text()) > entry.width() - margins)
        QToolTip::showText(help.globalPos(), item->text(), listBox_->viewport(), entry);
    else
        QToolTip::hideText();
}

void FakeListView::ScrollRequest(int position) {
    HidePopup();
    position = std::clamp(position, 0, MaxTopRow());
    const int old = topRow_;
    // Sent before topRow_ changes, and also when clamping leaves the position as it was.
    emit rowsScrolled(position, old);
    {
        const QSignalBlocker blocker(scrollBar_);
        scrollBar_->setValue(position);
        // After actionTriggered returns, Qt copies the slider position into the value, so it must
        // hold the clamped position too.
        scrollBar_->setSliderPosition(position);
    }
    Refill(position);
}

void FakeListView::OnScrollAction(int action) {
    // Steps count from topRow_, because Qt has already moved the slider position when the signal
    // comes.
    const int position = topRow_;
    const int page = std::max(rowsThatFit_, 1);
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            ScrollRequest(position - 1);
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            ScrollRequest(position + 1);
            break;
        case QAbstractSlider::SliderPageStepSub:
            ScrollRequest(position - page);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            ScrollRequest(position + page);
            break;
        case QAbstractSlider::SliderMove:
            ScrollRequest(scrollBar_->sliderPosition());
            break;
        default:
            ScrollRequest(position);
            break;
    }
}

bool FakeListView::MoveSelection(int key) {
    // With nothing selected the walk starts just above the window: Down picks topRow_, and Page
    // Down with 10 rows fitting picks topRow_ + 9.
    const int from = selectedRow_ >= 0 ? selectedRow_ : topRow_ - 1;
    const int page = std::max(rowsThatFit_, 1);
    int row = 0;
    switch (key) {
        case Qt::Key_Up:
            row = from - 1;
            break;
        case Qt::Key_Down:
            row = from + 1;
            break;
        case Qt::Key_PageUp:
            row = from - page;
            break;
        case Qt::Key_PageDown:
            row = from + page;
            break;
        case Qt::Key_Home:
            row = 0;
            break;
        case Qt::Key_End:
            row = rowCount_ - 1;
            break;
        default:
            return false;
    }
    if (rowCount_ == 0) return true;
    SelectRow(std::clamp(row, 0, rowCount_ - 1));
    return true;
}

bool FakeListView::OnKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        if (selectedRow_ >= 0) emit rowActivated(selectedRow_);
        return true;
    }
    if (!MoveSelection(event->key())) return false;
    if (activateOnKeyMove_ && selectedRow_ >= 0) emit rowActivated(selectedRow_);
    return true;
}

void FakeListView::Wheel(QWheelEvent* event) {
    wheelAngle_ += event->angleDelta().y();
    // A notch is 120; smaller steps add up, so three of 50 make 150, one notch with 30 kept. A
    // positive angle scrolls towards the top.
    const int notches = wheelAngle_ / 120;
    wheelAngle_ -= notches * 120;
    if (notches != 0) ScrollRequest(topRow_ - notches * kWheelRows);
}

bool FakeListView::OnPen(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            popupWasShowing_ = popup_ && popup_->IsVisible();
            longPressed_ = false;
            pressedEntry_ = listBox_->indexAt(mouse->position().toPoint()).row();
            if (pressedEntry_ < 0) return false;
            longPress_.start();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            longPress_.stop();
            const int entry = pressedEntry_;
            pressedEntry_ = -1;
            // A held row shows its pop-up until the next tap, which only closes it.
            if (popup_ && popup_->IsVisible()) {
                if (popupWasShowing_) HidePopup();
                return true;
            }
            if (!longPressed_ && entry >= 0 && entry < listBox_->count()) {
                const int row = listBox_->item(entry)->data(Qt::UserRole).toInt();
                selectedRow_ = row;
                listBox_->setCurrentRow(entry);
                listBox_->setFocus(Qt::MouseFocusReason);
                emit rowActivated(row);
            }
            return true;
        }
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        case QEvent::ToolTip:
            ShowRowTip(*static_cast<QHelpEvent*>(event));
            return true;
        default:
            return false;
    }
}

bool FakeListView::eventFilter(QObject* watched, QEvent* event) {
    // Taken first for box, viewport and scroll bar alike, so a wheel turn moves the window rather
    // than the box's own items.
    if (event->type() == QEvent::Wheel) {
        Wheel(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (watched == listBox_->viewport()) return OnPen(event);
    if (watched == listBox_ && event->type() == QEvent::KeyPress)
        return OnKey(static_cast<QKeyEvent*>(event));
    return QFrame::eventFilter(watched, event);
}

}  // namespace vg
