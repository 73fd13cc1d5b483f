#include "platform/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "platform/ModalDialog.h"

namespace vg {

namespace {

// A message box that fits over its parent's window: no wider than it (the text wraps instead)
// and centred over it, as the handheld's boxes sit on its screen. Qt sizes a message box anew
// as it shows and on every layout request, the one the wrapping text makes included, so the fit
// follows each of them.
class WindowMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        FitOverOwner();
    }
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible()) FitOverOwner();
        return handled;
    }

  private:
    void FitOverOwner() {
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (!owner) return;
        const int widest = owner->width();
        if (width() > widest) {
            if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                label->setWordWrap(true);
            layout()->activate();
            const int height = layout()->hasHeightForWidth()
                                   ? layout()->totalHeightForWidth(widest)
                                   : layout()->totalMinimumSize().height();
            setFixedSize(widest, std::max(height, this->height()));
            // The request the wrapping posted would only size the box as Qt does again.
            QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        }
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
};

void SetButtons(QMessageBox& box, unsigned buttons) {
    switch (buttons) {
        case kMbYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case kMbOkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case kMbSaveDiscardCancel:
            box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            // Letters that choose them, as Yes and No have theirs.
            box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
            box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
            box.setDefaultButton(QMessageBox::Save);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
    }
}

}  // namespace

int ShowMessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned style) {
    // A box without an owner still belongs to the window the person works in: it sits over it,
    // and that window has the keys again once the box closes.
    WindowMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("messagebox"));
    box.setWindowTitle(caption);
    box.setText(text);
    switch (style & 0xF0) {
        case kMbIconError:
            box.setIcon(QMessageBox::Critical);
            break;
        case kMbIconQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case kMbIconWarning:
            box.setIcon(QMessageBox::Warning);
            break;
        case kMbIconInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
    }
    SetButtons(box, style & 0x0F);
    switch (RunModal(box)) {
        case QMessageBox::Yes:
        case QMessageBox::Save:
            return kIdYes;
        case QMessageBox::No:
        case QMessageBox::Discard:
            return kIdNo;
        case QMessageBox::Cancel:
            return kIdCancel;
        default:
            return kIdOk;
    }
}

}  // namespace vg
