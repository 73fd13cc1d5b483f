// The one place that uses Qt's private API (Debian's qt6-base-private-dev): Qt has no public
// way to change its scale factor while windows exist, nor to have the windows take it. Keep it
// here, behind the plain functions of the header.
#include "platform/ScaleFactor.h"

#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QPixmapCache>
#include <QWidget>
#include <QWindow>

namespace vg {

namespace {

// Qt warns as the factor changes that windows exist, because they do not follow by themselves;
// here they do, so that one warning is not passed on.
constexpr char kWindowsExistWarning[] =
    "QHighDpiScaling::setFactor: Should only be called when no windows exist.";
QtMessageHandler passOn = nullptr;

void PassOnAllButTheWindowsWarning(QtMsgType type, const QMessageLogContext& context,
                                   const QString& message) {
    if (type == QtWarningMsg && message == QLatin1String(kWindowsExistWarning)) return;
    passOn(type, context, message);
}

// The window system is told the window's place and size on the screen again, which Qt now reads
// as fewer or more of the window's own pixels: it sends the window a move and a resize, and the
// widgets are laid out and drawn again at the new ratio.
void Refit(QWidget& widget) {
    QWindow* window = widget.windowHandle();
    QPlatformWindow* platformWindow = window ? window->handle() : nullptr;
    if (!platformWindow) return;
    if (!(window->windowStates() & (Qt::WindowFullScreen | Qt::WindowMaximized))) {
        const QSize onScreen =
            QHighDpi::fromNativePixels(platformWindow->geometry().size(), window);
        // Also when the size stays: that tells the window manager the smallest size anew.
        window->resize(onScreen.expandedTo(window->minimumSize()).boundedTo(window->maximumSize()));
    }
    const QRect place = platformWindow->geometry();
    // Qt lays a window out and makes its picture anew only for a change of its size in its own
    // pixels: a window that keeps it is first told of one a pixel wider.
    if (QHighDpi::fromNativePixels(place.size(), window) == widget.size()) {
        const QSize wider = QHighDpi::toNativePixels(widget.size() + QSize(1, 0), window);
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            window, QRect(place.topLeft(), wider));
    }
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        window, place);
}

}  // namespace

double ScaleFactor() {
    return QHighDpiScaling::factor(static_cast<const QScreen*>(nullptr));
}

void SetScaleFactor(double factor) {
    passOn = qInstallMessageHandler(PassOnAllButTheWindowsWarning);
    QHighDpiScaling::setGlobalFactor(factor);
    qInstallMessageHandler(passOn);
    // Qt keeps the screens' largest device pixel ratio from its first use, for bitmaps and icons.
    QGuiApplicationPrivate::resetCachedDevicePixelRatio();
    // What it keeps for drawing is kept for the ratio it was first drawn at: its fonts, set up
    // for that ratio, and the style's pictures (the scroll bars' arrows, for one), cached by
    // their size alone. Both are made anew, as in a start at the new factor: a new font cache
    // has every font, also those the widgets hold, take its glyphs afresh.
    QFontCache::cleanup();
    QPixmapCache::clear();

    QEvent change(ScaleFactorChange());
    for (QWidget* widget : QApplication::allWidgets()) QCoreApplication::sendEvent(widget, &change);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) Refit(*widget);
}

QEvent::Type ScaleFactorChange() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace vg
