#include "views/common/FixedForm.h"

#include <QWidget>
#include <algorithm>

namespace vg {

QPoint FixedForm::CentredOrigin(const QSize& view, const QSize& form) {
    return {std::max((view.width() - form.width()) / 2, 0),
            std::max((view.height() - form.height()) / 2, 0)};
}

void FixedForm::MoveTo(QWidget& view, QPoint origin, const QWidget* spanning) {
    const QPoint by = origin - origin_;
    origin_ = origin;
    if (by.isNull()) return;
    // Dialogs and messages owned by the view are windows of their own and stay where they are.
    for (QWidget* control : view.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != spanning && !control->isWindow()) control->move(control->pos() + by);
}

}  // namespace vg
