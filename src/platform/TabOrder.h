#pragma once

#include <vector>

class QWidget;

namespace vg {

// The widgets inside `widget`, itself included, that can hold the keyboard focus, in the order
// of their window's focus chain.
std::vector<QWidget*> TabStops(const QWidget& widget);

// Moves `stops`, keeping their order, to right after `after` in their window's tab order. A
// widget made late goes to the end of the chain; this puts it back where it belongs.
void PlaceInTabOrder(const std::vector<QWidget*>& stops, QWidget* after);

}  // namespace vg
