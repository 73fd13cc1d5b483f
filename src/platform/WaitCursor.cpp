/*
 * Sets the wait cursor at most once per object, because Qt stacks override cursors and each needs
 * its own restore.
 */
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace vg {

WaitCursor::~WaitCursor() {
    Hide();
}

void WaitCursor::Show() {
    if (shown_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shown_ = true;
}

void WaitCursor::Hide() {
    if (!shown_) return;
    QApplication::restoreOverrideCursor();
    shown_ = false;
}

}  // namespace vg
