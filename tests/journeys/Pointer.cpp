#include "journeys/Pointer.h"

#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace vg::test {

namespace {
// Longer than the application's wait before a tip, however the platform sets it.
constexpr int kTipWaitMs = 3000;

QPoint InWindow(const QWidget* widget, QPoint point) {
    if (point == QPoint(-1, -1)) point = widget->rect().center();
    return widget->mapTo(widget->window(), point);
}
}  // namespace

void ClickButton(const QWidget* widget, Qt::MouseButton button, QPoint point) {
    QTest::mouseClick(widget->window()->windowHandle(), button, Qt::NoModifier,
                      InWindow(widget, point));
}

QString HoverTip(const QWidget* widget, QPoint point) {
    QToolTip::hideText();
    QWindow* window = widget->window()->windowHandle();
    const QPoint at = InWindow(widget, point);
    // Moving onto the pixel from beside it, as a hand does, wakes the tip.
    QTest::mouseMove(window, at + QPoint(1, 0));
    QTest::mouseMove(window, at);
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, kTipWaitMs)) return {};
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

}  // namespace vg::test
