#include "views/index/IndexView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ControlId.h"
#include "views/lists/FakeListView.h"

namespace vg {

namespace {
const QColor kIndexTextColour(0x08, 0x6B, 0xE7);
}

IndexView::IndexView(ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("t_list"), Qt::black),
      rows_(context.database, context.pages),
      list_(new FakeListView(this, 0, &rows_, true, context.fonts.NormalFont())),
      searchAll_(new QPushButton(this)) {
    // A style sheet draws a button's background only when it also sets the border.
    searchAll_->setStyleSheet(QStringLiteral(
        "text-align: left; background: #FFF6C8; color: black; border: none; padding-left: 3px;"));
    searchAll_->setFocusPolicy(Qt::NoFocus);
    searchAll_->hide();
    connect(searchAll_, &QPushButton::clicked, this, [this] {
        if (searchBox_) emit searchAllRequested(searchBox_->text());
    });
    list_->SetFont(context.fonts.LinkFont());
    list_->SetTextColour(kIndexTextColour);
    // Moving through the index only selects; Enter or a tap chooses.
    list_->SetActivateOnKeyMove(false);
    FindControl(list_, FakeListView::kListBoxId)->installEventFilter(this);
    connect(list_, &FakeListView::rowActivated, this, &IndexView::Choose);
}

IndexView::~IndexView() = default;

void IndexView::Show(int command) {
    if (command != 0) {
        QRect place = context_.viewRect;
        place.setHeight(place.height() - kBarRoom);
        setGeometry(place);
    }
    if (command == 0) searchAll_->hide();
    PlaceList();
    list_->Show(command);
    setVisible(command != 0);
}

void IndexView::PlaceList() {
    // While it offers to search all pages, the strip takes the list's top and the rows start
    // below it; otherwise the rows fill the view.
    const int top = searchAll_->isVisibleTo(this) ? kSearchAllHeight : 0;
    searchAll_->setGeometry(0, 0, width(), kSearchAllHeight);
    list_->SetBounds(0, top, width(), height());
}

void IndexView::TakeFocus() {
    if (searchBox_) searchBox_->setFocus();
}

void IndexView::Search(const QString& text) {
    list_->FindPrefix(text);
    // Words from the middle of a page begin no entry: every page is offered instead.
    const bool offer = !text.trimmed().isEmpty() && list_->SelectedRow() < 0;
    searchAll_->setText(QStringLiteral("Search all pages for \u201C%1\u201D").arg(text));
    if (offer == searchAll_->isVisibleTo(this)) return;
    searchAll_->setVisible(offer);
    PlaceList();
    if (isVisible()) list_->Show(1);
}

void IndexView::ShowAllEntries() {
    list_->SelectRow(0);
    list_->SelectRow(-1);
}

void IndexView::ApplyFont(const QFont& font) {
    list_->ChangeFont(font);
}

void IndexView::SetSearchBox(QLineEdit* box) {
    searchBox_ = box;
    box->installEventFilter(this);
}

// A negative row stands for no choice and emits nothing, so Enter can pass SelectedRow on
// unchecked.
void IndexView::Choose(int row) {
    if (row >= 0) emit placeRequested(rows_.Target(row));
}

bool IndexView::HandleKey(QObject* watched, QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (list_->SelectedRow() < 0 && searchAll_->isVisible())
                searchAll_->click();
            else
                Choose(list_->SelectedRow());
            return true;
        case Qt::Key_Escape:
            if (searchBox_) searchBox_->clear();
            ShowAllEntries();
            return true;
        default:
            break;
    }
    if (list_->MoveSelection(event->key())) return true;
    // Typing goes to the search box wherever it starts in the view, without moving the focus
    // there (which would open the input panel).
    const bool editing = !event->text().isEmpty() && event->text().at(0).isPrint();
    const bool deleting = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (searchBox_ && watched != searchBox_ && (editing || deleting)) {
        QApplication::sendEvent(searchBox_, event);
        return true;
    }
    return false;
}

bool IndexView::eventFilter(QObject* watched, QEvent* event) {
    // The search box can be used while the index is hidden; its keys are then left alone.
    if (event->type() == QEvent::KeyPress && isVisible())
        return HandleKey(watched, static_cast<QKeyEvent*>(event));
    return ViewWindow::eventFilter(watched, event);
}

void IndexView::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(this, event)) ViewWindow::keyPressEvent(event);
}

}  // namespace vg
