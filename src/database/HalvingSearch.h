#pragma once

namespace vg {

// The first of `rowCount` rows, sorted ascending, that equals a key, or -1. `compare(row)` gives
// -1, 0 or 1: the row against the key. The search converges on the boundary between rows below
// the key and the rest, so among equal rows the first is found; it may probe row `rowCount`,
// which must compare as an unreadable row does, but only real rows can be the answer.
template <typename Compare>
int FindFirstRow(int rowCount, Compare compare) {
    int lo = 0, hi = rowCount, mid = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        if (compare(mid) < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    if (mid < rowCount && compare(mid) == 0) return mid;
    if (mid < rowCount - 1 && compare(mid + 1) == 0) return mid + 1;
    return -1;
}

}  // namespace vg
