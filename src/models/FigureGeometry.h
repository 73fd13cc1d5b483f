#pragma once

namespace vg {

// Where the figure view puts its picture and scroll bars, and how the picture's scroll offsets
// move. The title strip takes the top 17 pixels; the bars are 13 pixels thick and each appears
// only when the picture does not fit its way, which may leave too little room the other way.
class FigureGeometry {
  public:
    static constexpr int kPictureTop = 17;
    static constexpr int kBarThickness = 13;
    static constexpr int kLineStep = 5;
    static constexpr int kPageStep = 25;
    // A notch of the mouse wheel moves as far as this many line steps.
    static constexpr int kWheelLines = 3;

    enum class Axis { X, Y };
    enum class BarRequest { LineBack, LineForward, PageBack, PageForward, Thumb, Other };

    // Lays out a picture of pw x ph in a view of width x height; the offsets go back to 0.
    void Lay(int width, int height, int pictureWidth, int pictureHeight);
    // Lays the same picture out again in a view of another size; the offsets stay, as far as
    // the new room lets them.
    void Refit(int width, int height);

    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }
    bool HorizontalBar() const { return horizontalBar_; }
    bool VerticalBar() const { return verticalBar_; }
    bool CornerBox() const { return horizontalBar_ && verticalBar_; }
    int VisibleWidth() const;
    int VisibleHeight() const;
    // The largest offsets; 0 where the picture fits.
    int MaxX() const;
    int MaxY() const;

    int X() const { return x_; }
    int Y() const { return y_; }

    // A request of the axis's scroll bar; a hidden bar sends none, so it is ignored. True when
    // the offset changed.
    bool Scroll(Axis axis, BarRequest request, int thumbPosition = 0);
    // The stylus moved by (dx, dy) while dragging the picture: the picture follows it, up and
    // down only when it is taller than its room. True when an offset changed.
    bool Drag(int dx, int dy);
    // Turns of the mouse wheel, in notches towards the picture's right and its bottom. A notch
    // is kWheelLines line steps; the vertical wheel scrolls sideways when only the horizontal
    // bar shows. True when an offset changed.
    bool Wheel(int rightNotches, int downNotches);

  private:
    int AvailableWidth() const { return width_ - (verticalBar_ ? kBarThickness : 0); }
    int AvailableHeight() const {
        return height_ - kPictureTop - (horizontalBar_ ? kBarThickness : 0);
    }

    int width_ = 0;
    int height_ = 0;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    bool horizontalBar_ = false;
    bool verticalBar_ = false;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace vg
