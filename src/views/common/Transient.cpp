#include "views/common/Transient.h"

#include <QApplication>
#include <QShortcut>

namespace vg {

QShortcut* CloseOnEscape(QWidget* transient, std::function<void()> close) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), transient);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, transient, std::move(close));
    return shortcut;
}

void TransientFocus::Open(QWidget* control) {
    QWidget* focus = QApplication::focusWidget();
    if (focus != control) before_ = focus;
    control_ = control;
    control->setFocus();
}

void TransientFocus::Close() {
    const bool hadKeys = control_ && QApplication::focusWidget() == control_;
    if (hadKeys && before_ && before_->isVisible()) before_->setFocus();
    control_ = nullptr;
}

}  // namespace vg
