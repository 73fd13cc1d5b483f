#pragma once

class QDialog;

namespace vg {

// Runs a modal dialog until it ends and returns its result. The window it covered then takes
// the keys again: without a window manager nobody else hands them back, and they would go to no
// window at all.
int RunModal(QDialog& dialog);

}  // namespace vg
