#pragma once

namespace vg {

// Display settings kept in the settings file between runs.
struct Settings {
    float dividerRatio = 0.45f;  // tree share of the tree-with-HTML view
    int fontSize = 0;            // -1 small, 0 medium, 1 large; viewer zoom = fontSize + 2
    int showSplash = 1;          // 1 until a settings file has been read
};

}  // namespace vg
