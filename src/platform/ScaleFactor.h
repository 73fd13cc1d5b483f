#pragma once

#include <QEvent>

namespace vg {

// The factor by which Qt draws every window, over what the screens ask for themselves: 1 when
// none was set.
double ScaleFactor();

// Has Qt draw every window at `factor` from now on. Every widget is first sent the event of
// ScaleFactorChange; then each window on screen keeps its place and its size on the screen as
// far as its smallest size allows (given in the window's own pixels, it grows with the factor)
// and is laid out and drawn again. A full-screen or maximised window keeps its state. Before any
// window exists (at start) it only sets the factor.
void SetScaleFactor(double factor);

// The event every widget receives as the factor changes: what keeps one of the program's
// bitmaps takes it again, drawn at the new device pixel ratio.
QEvent::Type ScaleFactorChange();

}  // namespace vg
