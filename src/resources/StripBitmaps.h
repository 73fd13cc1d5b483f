#pragma once

#include <QImage>

namespace vg {

// The strips that span a view from edge to edge: the divider of the tree with a pane (bitmap
// 123) and the strip between the dual list's lists (269), 15 pixels high. Laid out for the
// handheld's 240 pixels, they are drawn as wide as the view shows them: the plain strip and its
// edge lines run across the whole width, the marks in the middle stay in the middle, and the
// divider's three preset buttons keep their distance from its right end.
inline constexpr int kStripLaidOutWidth = 240;
inline constexpr int kStripHeight = 15;
// The divider's preset buttons lie in the last 45 pixels; the rest drags.
inline constexpr int kDividerPresetsWidth = 45;

// The strip of that number drawn `width` logical pixels wide (at least the handheld's), with
// `ratio` device pixels to each; a null image for a number that is not a strip.
QImage DrawStrip(int id, int width, qreal ratio);

}  // namespace vg
