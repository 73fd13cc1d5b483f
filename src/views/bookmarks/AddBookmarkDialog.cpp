#include "views/bookmarks/AddBookmarkDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

#include "platform/ControlId.h"
#include "platform/InputPanel.h"
#include "platform/QtText.h"
#include "resources/Bitmaps.h"
#include "views/common/FaceButton.h"

namespace vg {

namespace {

bool Inside(const QObject* object, const QObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// Keeps the input of the main window to the dialog and the input panel while the dialog runs:
// the dialog lives inside the main window, where window modality cannot tell them apart.
class DialogInputOnly : public QObject {
  public:
    DialogInputOnly(const QWidget* dialog, const QWidget* panel) : dialog_(dialog), panel_(panel) {
        qApp->installEventFilter(this);
    }
    ~DialogInputOnly() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
                return !Inside(watched, dialog_) && !(panel_ && Inside(watched, panel_));
            default:
                return false;
        }
    }

  private:
    const QWidget* dialog_;
    const QWidget* panel_;
};

}  // namespace

AddBookmarkDialog::AddBookmarkDialog(QWidget* owner, InputPanel* panel,
                                     std::function<bool(const std::string& title)> save)
    : QDialog(owner),
      panel_(panel),
      save_(std::move(save)),
      edit_(new QLineEdit(this)),
      saveButton_(new FaceButton(this, kBmpDialogSave, kBmpDialogSavePressed)),
      cancelButton_(new FaceButton(this, kBmpDialogCancel, kBmpDialogCancelPressed)) {
    // A child of the main window rather than a window of its own, so that it shows in the
    // main window's picture and the input panel beside it still types into it.
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("dialog142"));
    setWindowTitle(QStringLiteral("              Add Bookmark"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    resize(kClientWidth + 2 * kFrame, kClientHeight + kCaptionHeight + 2 * kFrame);

    SetControlId(edit_, kEditId);
    SetControlId(saveButton_, kSaveId);
    SetControlId(cancelButton_, kCancelId);
    const QRect client(kFrame, kFrame + kCaptionHeight, kClientWidth, kClientHeight);
    edit_->setGeometry(client.left() + 10, client.top() + 7, client.width() - 20, 18);
    saveButton_->setGeometry(client.left() + 10, client.top() + 32, 90, 18);
    cancelButton_->setGeometry(client.left() + 115, client.top() + 32, 90, 18);
    connect(saveButton_, &QAbstractButton::clicked, this, &AddBookmarkDialog::OnSave);
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] { Finish(kCancelId); });
    hide();
}

QPoint AddBookmarkDialog::Placement(const QSize& owner, int visibleBottom, const QSize& dialog) {
    return {(owner.width() - dialog.width()) / 2, (visibleBottom - dialog.height()) / 2};
}

int AddBookmarkDialog::Run() {
    if (panel_) panel_->Show();
    QWidget* owner = parentWidget();
    const int visibleBottom =
        panel_ ? panel_->VisibleDesktop().bottom() + 1 : (owner ? owner->height() : height());
    if (owner) move(Placement(owner->size(), visibleBottom, size()));
    raise();
    show();
    edit_->setFocus();
    const DialogInputOnly inputOnly(this, panel_);
    return exec();
}

void AddBookmarkDialog::OnSave() {
    if (edit_->text().isEmpty()) {
        edit_->setFocus();
        return;
    }
    if (save_ && !save_(ToUtf8(edit_->text()))) return;
    Finish(kSaveId);
}

void AddBookmarkDialog::Finish(int result) {
    if (panel_) panel_->Hide();
    done(result);
}

void AddBookmarkDialog::reject() {
    Finish(kCancelId);
}

void AddBookmarkDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect caption(kFrame, kFrame, kClientWidth, kCaptionHeight);
    p.fillRect(caption, QColor(0x1d, 0x4e, 0x9a));
    QFont font = this->font();
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(caption.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
}

}  // namespace vg
