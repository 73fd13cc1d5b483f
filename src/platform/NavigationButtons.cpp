#include "platform/NavigationButtons.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "resources/MenuDefinition.h"

namespace vg {

NavigationButtons::NavigationButtons(QWidget* window) : QObject(window), window_(window) {
    // Input reaches the top-level window before the widget under the pointer; the application
    // sees it there first. Input a modal dialog blocks never arrives at all.
    qApp->installEventFilter(this);
}

bool NavigationButtons::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick;
    if (!mouse || watched != window_->windowHandle()) return false;
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (button != Qt::BackButton && button != Qt::ForwardButton) return false;
    // Every click brings its press to the window, a quick second one too (the double click
    // that follows it is only the widgets' view of that press).
    if (type == QEvent::MouseButtonPress)
        emit commandTriggered(button == Qt::BackButton ? kCmdBack : kCmdForward);
    return true;
}

}  // namespace vg
