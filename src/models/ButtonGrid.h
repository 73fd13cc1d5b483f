#pragma once

#include <span>

namespace vg {

// Where the arrow keys lead among buttons laid out in rows, as a person expects on a keyboard.
struct GridButton {
    int x, y, width, height;
};

enum class GridMove { Left, Right, Up, Down };

// The button an arrow key moves to from button `from`. Left and Right step through the buttons
// in their order, round from the last to the first; Up and Down go to the nearest row above or
// below and in it to the button closest across. The same button when there is none that way.
int MoveOnGrid(std::span<const GridButton> buttons, int from, GridMove move);

}  // namespace vg
