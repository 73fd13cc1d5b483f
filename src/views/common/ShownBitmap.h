#pragma once

class QLabel;

namespace vg {

// Has the label show the program's bitmap of that number, drawn at the device pixel ratio of
// the moment, and again at the new one whenever the window scale changes.
void ShowBitmap(QLabel& label, int bitmap);

// The same for a strip that spans its view (LoadStrip): drawn as wide as the label, again
// whenever the label is resized or the window scale changes.
void ShowStrip(QLabel& label, int strip);

}  // namespace vg
