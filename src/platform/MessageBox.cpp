/*
 * Splits the style word into an icon part and a button part, shows the box modally and translates
 * Qt's answer into a kId value. For example, kMbYesNo | kMbIconQuestion is 0x24: the mask 0xF0
 * leaves 0x20, the question icon, and 0x0F leaves 0x04, the Yes and No buttons.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>

namespace vg {

int ShowMessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned style) {
    QMessageBox box(parent);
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
    // An unlisted button value still gets an OK button, whereas an unlisted icon value simply
    // shows no icon.
    switch (style & 0x0F) {
        case kMbYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case kMbOkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return kIdYes;
        case QMessageBox::No:
            return kIdNo;
        case QMessageBox::Cancel:
            return kIdCancel;
        // Covers OK and every result not listed above.
        default:
            return kIdOk;
    }
}

}  // namespace vg
