#include "views/common/ViewWindow.h"

#include <QApplication>

namespace vg {

ViewWindow::ViewWindow(const ViewContext& context, QWidget* parent, const QString& windowClass,
                       const QColor& background)
    : QWidget(parent), context_(context) {
    setObjectName(windowClass);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    hide();
}

void ViewWindow::Show(int command) {
    if (command == 0) {
        hide();
        return;
    }
    setGeometry(context_.viewRect);
    show();
}

void ViewWindow::TakeFocus() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != this && !isAncestorOf(focus))) setFocus();
}

}  // namespace vg
