#include "views/bookmarks/AddBookmarkDialog.h"

#include <QLineEdit>
#include <QPainter>

#include "platform/ControlId.h"
#include "platform/InputPanel.h"
#include "platform/ModalDialog.h"
#include "platform/QtText.h"
#include "resources/Bitmaps.h"
#include "views/common/FaceButton.h"

namespace vg {

AddBookmarkDialog::AddBookmarkDialog(QWidget* owner, InputPanel* panel,
                                     std::function<bool(const std::string& title)> save)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      panel_(panel),
      save_(std::move(save)),
      edit_(new QLineEdit(this)),
      saveButton_(new FaceButton(this, kBmpDialogSave, kBmpDialogSavePressed)),
      cancelButton_(new FaceButton(this, kBmpDialogCancel, kBmpDialogCancelPressed)) {
    // A window of its own that keeps the main window waiting while it is open, as the
    // handheld's modal dialogs do; it draws its own caption.
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("dialog142"));
    setWindowTitle(QStringLiteral("              Add Bookmark"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setFixedSize(kClientWidth + 2 * kFrame, kClientHeight + kCaptionHeight + 2 * kFrame);

    SetControlId(edit_, kEditId);
    SetControlId(saveButton_, kSaveId);
    SetControlId(cancelButton_, kCancelId);
    const QRect client(kFrame, kFrame + kCaptionHeight, kClientWidth, kClientHeight);
    edit_->setGeometry(client.left() + 10, client.top() + 7, client.width() - 20, 18);
    saveButton_->setGeometry(client.left() + 10, client.top() + 32, 90, 18);
    cancelButton_->setGeometry(client.left() + 115, client.top() + 32, 90, 18);
    // Enter saves, from the keyboard and from the input panel alike.
    connect(edit_, &QLineEdit::returnPressed, this, &AddBookmarkDialog::OnSave);
    connect(saveButton_, &QAbstractButton::clicked, this, &AddBookmarkDialog::OnSave);
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] { Finish(kCancelId); });
}

// A 217 x 77 dialog on a 240-wide owner with 200 rows free lands at (11, 61).
QPoint AddBookmarkDialog::Placement(const QSize& owner, int visibleBottom, const QSize& dialog) {
    return {(owner.width() - dialog.width()) / 2, (visibleBottom - dialog.height()) / 2};
}

int AddBookmarkDialog::Run(const QString& title) {
    if (panel_) panel_->Show();
    QWidget* owner = parentWidget();
    const int visibleBottom =
        panel_ ? panel_->VisibleDesktop().bottom() + 1 : (owner ? owner->height() : height());
    if (owner) move(owner->mapToGlobal(Placement(owner->size(), visibleBottom, size())));
    // The page's title is offered, selected, so that typing replaces it.
    edit_->setText(title);
    edit_->selectAll();
    edit_->setFocus();
    // The panel goes over the dialog while it is open, so that its keys reach it. It comes up
    // before the dialog: some window systems activate every window they show, the panel's too,
    // and the typed keys belong to the dialog.
    if (panel_) {
        create();
        panel_->FloatOver(this);
    }
    const int result = RunModal(*this);
    if (panel_) panel_->Dock();
    return result;
}

// A zero-length title just returns the focus to the box. Without a callback the dialog closes as
// saved.
void AddBookmarkDialog::OnSave() {
    if (edit_->text().isEmpty()) {
        edit_->setFocus();
        return;
    }
    if (save_ && !save_(ToUtf8(edit_->text()))) return;
    Finish(kSaveId);
}

// The control ids differ from QDialog's Accepted and Rejected, so done() emits finished but
// neither accepted nor rejected.
void AddBookmarkDialog::Finish(int result) {
    if (panel_) panel_->Hide();
    done(result);
}

// QDialog's own reject would end the loop with 0, which is no result of Run, and would leave the
// panel open.
void AddBookmarkDialog::reject() {
    Finish(kCancelId);
}

void AddBookmarkDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the -1.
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
