#include "platform/DesktopSettings.h"

#include <QSettings>
#include <charconv>

namespace vg {

namespace {
const QString kScaleKey = QStringLiteral("Window/Scale");
const QString kLeftKey = QStringLiteral("Window/Left");
const QString kTopKey = QStringLiteral("Window/Top");
const QString kWidthKey = QStringLiteral("Window/Width");
const QString kHeightKey = QStringLiteral("Window/Height");
const QString kFullScreenKey = QStringLiteral("Window/FullScreen");

// Far beyond any desktop, near enough that no sum of coordinates overflows.
constexpr int kLargestCoordinate = 1 << 15;

QSettings Open(const std::filesystem::path& file) {
    return QSettings(QString::fromStdString(file.string()), QSettings::IniFormat);
}

// A whole decimal number in [smallest, largest], as written by hand or by SetPlacement.
std::optional<int> ReadNumber(const QSettings& settings, const QString& key, int smallest,
                              int largest) {
    const std::string text = settings.value(key).toString().toStdString();
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (number < smallest || number > largest) return std::nullopt;
    return number;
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

WindowPlacement DesktopSettings::Placement(QSize smallest) const {
    const QSettings settings = Open(file_);
    WindowPlacement placement;
    const auto left = ReadNumber(settings, kLeftKey, -kLargestCoordinate, kLargestCoordinate);
    const auto top = ReadNumber(settings, kTopKey, -kLargestCoordinate, kLargestCoordinate);
    if (left && top) placement.position = QPoint(*left, *top);
    const auto width = ReadNumber(settings, kWidthKey, smallest.width(), kLargestCoordinate);
    const auto height = ReadNumber(settings, kHeightKey, smallest.height(), kLargestCoordinate);
    if (width && height) placement.size = QSize(*width, *height);
    placement.fullScreen = settings.value(kFullScreenKey).toString() == QStringLiteral("true");
    return placement;
}

void DesktopSettings::SetPlacement(const WindowPlacement& placement) {
    QSettings settings = Open(file_);
    if (placement.position) {
        settings.setValue(kLeftKey, QString::number(placement.position->x()));
        settings.setValue(kTopKey, QString::number(placement.position->y()));
    }
    if (placement.size) {
        settings.setValue(kWidthKey, QString::number(placement.size->width()));
        settings.setValue(kHeightKey, QString::number(placement.size->height()));
    }
    settings.setValue(kFullScreenKey,
                      placement.fullScreen ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace vg
