#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace vg::test {

// What a desktop mouse adds to a tap, delivered as the window system delivers it: to the
// window the pointed pixel belongs to, at that pixel of a widget (its centre by default).
void ClickButton(const QWidget* widget, Qt::MouseButton button, QPoint point = QPoint(-1, -1));
// Rests the pointer on the widget's pixel and waits for the tip the application shows there;
// empty when none shows.
QString HoverTip(const QWidget* widget, QPoint point = QPoint(-1, -1));

}  // namespace vg::test
