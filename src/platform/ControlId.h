#pragma once

#include <QString>
#include <QWidget>

namespace vg {

// Child controls carry their numeric control id in the object name ("1000"), so tests and UI
// automation find them as the views name them.
inline void SetControlId(QWidget* control, int id) {
    control->setObjectName(QString::number(id));
}

template <typename T = QWidget>
T* FindControl(const QWidget* parent, int id) {
    return parent->findChild<T*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

}  // namespace vg
