/*
 * Reads and writes the desktop settings through a QSettings object opened afresh for each call.
 */
#include "platform/DesktopSettings.h"

#include <QSettings>

namespace vg {

namespace {
const QString kScaleKey = QStringLiteral("Window/Scale");

// QSettings cannot be copied; returning the temporary directly constructs it in the caller.
QSettings Open(const std::filesystem::path& file) {
    return QSettings(QString::fromStdString(file.string()), QSettings::IniFormat);
}
}  // namespace

std::string DesktopSettings::WindowScale() const {
    return Open(file_).value(kScaleKey).toString().toStdString();
}

void DesktopSettings::SetWindowScale(double factor) {
    QSettings settings = Open(file_);
    // Written to the file when settings is destroyed.
    settings.setValue(kScaleKey, QString::number(factor));
}

}  // namespace vg
