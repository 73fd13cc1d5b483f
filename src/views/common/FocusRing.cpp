#include "views/common/FocusRing.h"

#include <QEvent>
#include <QPainter>

namespace vg {

FocusRing::FocusRing(QWidget* control) : QWidget(control->parentWidget()), control_(control) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    control->installEventFilter(this);
    hide();
}

bool FocusRing::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            setGeometry(control_->geometry());
            setVisible(control_->hasFocus() && control_->isVisible());
            if (isVisible()) raise();
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
    }
    return false;
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Highlight));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace vg
