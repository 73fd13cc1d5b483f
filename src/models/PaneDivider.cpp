#include "models/PaneDivider.h"

#include <algorithm>
#include <cmath>

namespace vg {

namespace {

struct Preset {
    int left;
    int right;
    float ratio;
};
// The strip's three buttons on the handheld's strip, left to right: tree three quarters, half,
// a quarter.
constexpr Preset kPresets[] = {{195, 205, 0.75f}, {211, 221, 0.5f}, {227, 237, 0.25f}};

// Where `x` on a strip of that width lies on the handheld's strip, seen from the right end.
int FromTheRightEnd(int x, int stripWidth) {
    return x - (stripWidth - PaneDivider::kLaidOutWidth);
}

}  // namespace

// NaN is tested first because clamping would let it through.
PaneDivider::PaneDivider(float storedRatio)
    : ratio_(std::isnan(storedRatio) ? kDefaultRatio
                                     : std::clamp(storedRatio, kMinRatio, kMaxRatio)) {}

int PaneDivider::TreeHeight(int available) const {
    return static_cast<int>(static_cast<float>(available) * ratio_ - 7.5f);
}

int PaneDivider::DragBase(int available) const {
    return static_cast<int>(static_cast<float>(available) * ratio_ - 7.0f);
}

int PaneDivider::StripTop(int available) const {
    return DragBase(available) + kTreeTop;
}

bool PaneDivider::StartsDrag(int x, int y, int available, int stripWidth) const {
    const int top = StripTop(available);
    return FromTheRightEnd(x, stripWidth) < kPresetsLeft && y >= top && y <= top + kStripHeight;
}

void PaneDivider::BeginDrag(int y) {
    grabRatio_ = ratio_;
    grabY_ = y;
}

void PaneDivider::DragTo(int available, int y) {
    if (available <= 0) return;
    const int grabBase = static_cast<int>(static_cast<float>(available) * grabRatio_ - 7.0f);
    const float ratio =
        static_cast<float>(grabBase - grabY_ + y + 7) / static_cast<float>(available);
    ratio_ = std::clamp(ratio, kMinRatio, kMaxRatio);
}

bool PaneDivider::TapPreset(int x, int stripWidth) {
    x = FromTheRightEnd(x, stripWidth);
    for (const Preset& preset : kPresets) {
        if (x >= preset.left && x <= preset.right) {
            ratio_ = preset.ratio;
            return true;
        }
    }
    return false;
}

}  // namespace vg
