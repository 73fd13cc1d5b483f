#include "models/FigureGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace vg {

void FigureGeometry::Lay(int width, int height, int pictureWidth, int pictureHeight) {
    pictureWidth_ = pictureWidth;
    pictureHeight_ = pictureHeight;
    x_ = 0;
    y_ = 0;
    Refit(width, height);
}

void FigureGeometry::Refit(int width, int height) {
    width_ = width;
    height_ = height;
    horizontalBar_ = pictureWidth_ > width;
    verticalBar_ = pictureHeight_ > AvailableHeight();
    // The vertical bar narrows the room, which may now be too narrow for the picture.
    if (verticalBar_ && pictureWidth_ > AvailableWidth()) horizontalBar_ = true;
    x_ = std::clamp(x_, 0, MaxX());
    y_ = std::clamp(y_, 0, MaxY());
}

int FigureGeometry::VisibleWidth() const {
    return std::min(AvailableWidth(), pictureWidth_);
}

int FigureGeometry::VisibleHeight() const {
    return std::min(AvailableHeight(), pictureHeight_);
}

int FigureGeometry::MaxX() const {
    return std::max(0, pictureWidth_ - AvailableWidth());
}

int FigureGeometry::MaxY() const {
    return std::max(0, pictureHeight_ - AvailableHeight());
}

bool FigureGeometry::Scroll(Axis axis, BarRequest request, int thumbPosition) {
    const bool shown = axis == Axis::X ? horizontalBar_ : verticalBar_;
    if (!shown) return false;
    int& offset = axis == Axis::X ? x_ : y_;
    const int max = axis == Axis::X ? MaxX() : MaxY();
    int wanted = offset;
    switch (request) {
        case BarRequest::LineBack:
            wanted = offset - kLineStep;
            break;
        case BarRequest::LineForward:
            wanted = offset + kLineStep;
            break;
        case BarRequest::PageBack:
            wanted = offset - kPageStep;
            break;
        case BarRequest::PageForward:
            wanted = offset + kPageStep;
            break;
        case BarRequest::Thumb:
            wanted = thumbPosition;
            break;
        case BarRequest::Other:
            break;
    }
    const int before = offset;
    // The limit is never negative, so the clamp's range is valid; a page step from 20 with a limit
    // of 30 stops at 30.
    offset = std::clamp(wanted, 0, max);
    return offset != before;
}

bool FigureGeometry::Drag(int dx, int dy) {
    const int beforeX = x_;
    const int beforeY = y_;
    if (pictureHeight_ > AvailableHeight()) y_ = std::clamp(y_ - dy, 0, MaxY());
    // Needs no test of its own: where the width fits, MaxX is 0 and the offset stays 0.
    x_ = std::clamp(x_ - dx, 0, MaxX());
    return x_ != beforeX || y_ != beforeY;
}

bool FigureGeometry::Wheel(int rightNotches, int downNotches) {
    auto lines = [this](Axis axis, int notches) {
        const BarRequest step = notches < 0 ? BarRequest::LineBack : BarRequest::LineForward;
        bool moved = false;
        for (int i = 0; i < std::abs(notches) * kWheelLines; ++i) moved |= Scroll(axis, step);
        return moved;
    };
    const Axis vertical = horizontalBar_ && !verticalBar_ ? Axis::X : Axis::Y;
    // Runs before the return expression, where the short circuit could otherwise skip the sideways
    // turn.
    const bool sideways = lines(Axis::X, rightNotches);
    return lines(vertical, downNotches) || sideways;
}

}  // namespace vg
