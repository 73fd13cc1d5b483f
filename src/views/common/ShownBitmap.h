#pragma once

class QLabel;

namespace vg {

// Has the label show the program's bitmap of that number, drawn at the device pixel ratio of
// the moment, and again at the new one whenever the window scale changes.
void ShowBitmap(QLabel& label, int bitmap);

}  // namespace vg
