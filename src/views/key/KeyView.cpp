#include "views/key/KeyView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "database/KeyLayout.h"
#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "text/Utf8.h"
#include "views/lists/FakeListView.h"

namespace vg {

namespace {
QLabel* MakeStatic(QWidget* parent, int id, const QString& text) {
    auto* label = new QLabel(text, parent);
    SetControlId(label, id);
    // Plain text keeps Qt from reading markup characters in a meaning as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

void Colour(QLabel* label, const QColor& text, const QColor& background) {
    // A label does not fill its background by default, so the Window colour would not show without
    // this.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
}
}  // namespace

KeyView::KeyView(ViewContext& context, QWidget* parent)
    : ViewWindow(context, parent, QStringLiteral("t_key"), Qt::white),
      database_(context.database),
      titleBar_(MakeStatic(this, kTitleBarId, QStringLiteral("Key/Abbrevations"))),
      findLabel_(MakeStatic(this, kFindLabelId, QStringLiteral("Find:"))),
      findBox_(new QLineEdit(this)),
      meaningBox_(MakeStatic(this, kMeaningBoxId, QString())) {
    titleBar_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A framed label sets its text half an "x" below the frame, which pushes the line's foot out
    // of the bar: the small font's line fits inside the frame only from right under it.
    titleBar_->setIndent(0);
    titleBar_->setFont(context.fonts.SmallFont());
    Colour(titleBar_, Qt::white, Qt::black);
    Colour(findLabel_, Qt::black, Qt::white);
    Colour(meaningBox_, Qt::black, Qt::white);
    meaningBox_->setWordWrap(true);
    SetControlId(findBox_, kFindBoxId);
    connect(findBox_, &QLineEdit::textChanged, this, &KeyView::OnFindChanged);
    findBox_->installEventFilter(this);
}

KeyView::~KeyView() = default;

std::optional<std::string> KeyView::LoadPlace(const PlaceRequest& place) {
    SetKeyTable(place.Table());
    return GetTitle();
}

std::string KeyView::GetTitle() const {
    return ToUtf8(titleBar_->text());
}

void KeyView::Show(int command) {
    if (command != 0) {
        setGeometry(context_.viewRect);
        show();
        // The list is built anew for the key table set last.
        delete list_;
        rows_ = std::make_unique<TableRows>(database_, keyTable_, kKeyAbbreviation);
        list_ = new FakeListView(this, 0, rows_.get(), true, context_.fonts.NormalFont());
        list_->SetFont(context_.fonts.NormalFont());
        list_->SetBorder(true);
        connect(list_, &FakeListView::rowActivated, this, &KeyView::ShowMeaning);
        LayOut();
        findBox_->setFocus();
        // The find box keeps its text between showings: list and meaning follow it again.
        OnFindChanged(findBox_->text());
    }
    setVisible(command != 0);
}

void KeyView::Refit() {
    if (!list_) return Show(1);
    setGeometry(context_.viewRect);
    LayOut();
}

void KeyView::LayOut() {
    const int width = this->width();
    const int height = this->height();
    titleBar_->setGeometry(0, 0, width, kTitleBarHeight);
    findLabel_->setGeometry(1, 19, 30, 18);
    findBox_->setGeometry(32, 18, width - 33, 18);
    list_->SetBounds(1, 37, width - 1, height - 34);
    list_->Show(1);
    meaningBox_->setGeometry(5, height - 33, width - 10, 36);
}

void KeyView::OnFindChanged(const QString& text) {
    // Until the first Show there is no list to search.
    if (!list_) return;
    list_->FindPrefix(text.left(kMaxFindRead));
    ShowMeaning(list_->SelectedRow());
}

bool KeyView::eventFilter(QObject* watched, QEvent* event) {
    // The arrows and page keys in the find box walk the list, so a reader can type a few letters
    // and step on from there; Home and End stay with the box's caret.
    if (watched == findBox_ && event->type() == QEvent::KeyPress && list_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool walks = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                           key == Qt::Key_PageDown;
        // MoveSelection emits no rowActivated, so the meaning is set here; on an empty list it
        // also returns true, and row -1 empties the meaning.
        if (walks && list_->MoveSelection(key)) {
            ShowMeaning(list_->SelectedRow());
            return true;
        }
    }
    return ViewWindow::eventFilter(watched, event);
}

void KeyView::ShowMeaning(int row) {
    meaningBox_->setText(row >= 0 && rows_ ? ToQString(Utf8Decode(rows_->Text(row, kKeyMeaning)))
                                           : QString());
}

}  // namespace vg
