#include "models/ButtonGrid.h"

#include <cstdlib>
#include <limits>

namespace vg {

namespace {
// Twice the centre, so that it stays whole.
int CentreX(const GridButton& b) {
    return 2 * b.x + b.width;
}
int CentreY(const GridButton& b) {
    return 2 * b.y + b.height;
}
}  // namespace

int MoveOnGrid(std::span<const GridButton> buttons, int from, GridMove move) {
    const int count = static_cast<int>(buttons.size());
    if (from < 0 || from >= count) return from;
    if (move == GridMove::Left) return (from + count - 1) % count;
    if (move == GridMove::Right) return (from + 1) % count;
    const GridButton& here = buttons[from];
    const int direction = move == GridMove::Down ? 1 : -1;
    int best = from;
    long bestRow = std::numeric_limits<long>::max();
    long bestAcross = std::numeric_limits<long>::max();
    for (int i = 0; i < count; ++i) {
        const long row = static_cast<long>(CentreY(buttons[i]) - CentreY(here)) * direction;
        if (row <= 0) continue;
        const long across = std::labs(static_cast<long>(CentreX(buttons[i]) - CentreX(here)));
        if (row < bestRow || (row == bestRow && across < bestAcross)) {
            best = i;
            bestRow = row;
            bestAcross = across;
        }
    }
    return best;
}

}  // namespace vg
