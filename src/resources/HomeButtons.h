#pragma once

namespace vg {

// The 27 owner-drawn buttons of the home picture: 26 letters and the quick-reference button.
inline constexpr int kHomeButtonCount = 27;
inline constexpr int kHomeFirstButtonId = 2000;
inline constexpr int kQuickReferenceIndex = 26;

struct HomeButtonFaces {
    int normal;   // bitmap number of the white face
    int pressed;  // bitmap number of the light-blue face
};

struct HomeButtonPlace {
    int x, y, width, height;
};

// Where button i sits on the home picture.
HomeButtonPlace HomeButtonPlaceOf(int index);

// Faces of button i (0 = A ... 25 = Z, 26 = quick reference).
HomeButtonFaces HomeButtonFacesOf(int index);

// The button a face bitmap belongs to and whether it is the pressed face; false if none.
bool HomeButtonOfFace(int bitmap, int& index, bool& pressed);

}  // namespace vg
