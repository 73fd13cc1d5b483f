#include "platform/ModalDialog.h"

#include <QDialog>
#include <QPointer>

namespace vg {

int RunModal(QDialog& dialog) {
    QPointer<QWidget> covered = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (covered && covered->isVisible()) covered->activateWindow();
    return result;
}

}  // namespace vg
