/*
 * Translates a home button's index into its place and its two face bitmaps, and a bitmap back into
 * its button. The way back searches the forward mapping, so a changed face number needs changing
 * in one place only.
 */
#include "resources/HomeButtons.h"

namespace vg {

HomeButtonPlace HomeButtonPlaceOf(int index) {
    if (index == kQuickReferenceIndex) return {102, 129, 116, 20};
    // Letters stand 24 apart in three rows: index 10 is the second of row two, at x = 34, y = 190.
    if (index < 9) return {10 + 24 * index, 159, 23, 22};
    if (index < 18) return {10 + 24 * (index - 9), 190, 23, 22};
    return {21 + 24 * (index - 18), 221, 23, 22};
}

HomeButtonFaces HomeButtonFacesOf(int index) {
    if (index <= 13) return {287 + index, 312 + index};            // A ... N
    if (index == 14) return {301, 326};                            // O
    if (index == 15) return {340, 339};                            // P
    // The run restarts at index 16: it gives 302 and 327, index 23 gives 309 and 334.
    if (index <= 23) return {302 + index - 16, 327 + index - 16};  // Q ... X
    if (index == 24) return {310, 335};                            // Y
    if (index == 25) return {286, 311};                            // Z
    return {337, 336};                                             // quick reference
}

bool HomeButtonOfFace(int bitmap, int& index, bool& pressed) {
    for (int i = 0; i < kHomeButtonCount; ++i) {
        HomeButtonFaces faces = HomeButtonFacesOf(i);
        if (bitmap == faces.normal || bitmap == faces.pressed) {
            index = i;
            pressed = bitmap == faces.pressed;
            return true;
        }
    }
    // The two output arguments keep their old values here.
    return false;
}

}  // namespace vg
