#pragma once

#include <QString>

class QWidget;

namespace vg {

// Message-box styles: the low four bits choose the buttons, the next four the icon.
enum MessageBoxStyle : unsigned {
    kMbOk = 0x00,
    kMbOkCancel = 0x01,
    // Save, Discard and Cancel, answered as Yes, No and Cancel.
    kMbSaveDiscardCancel = 0x03,
    kMbYesNo = 0x04,
    kMbIconError = 0x10,
    kMbIconQuestion = 0x20,
    kMbIconWarning = 0x30,
    kMbIconInformation = 0x40,
};

// The button the user chose.
enum MessageBoxAnswer : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdYes = 6,
    kIdNo = 7,
};

// A modal message box with the text, caption, icon and buttons the style names, centred over
// the parent's window and no wider than it.
int ShowMessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned style);

}  // namespace vg
