#pragma once

namespace vg {

// The divider between the tree and the pane of a tree with a pane: the tree's share of the
// height below the title strip, dragged by its strip within a quarter and three quarters, or
// set by the three preset buttons at the strip's right end. The strip spans the view; the
// buttons keep their distance from its right end as it widens.
class PaneDivider {
  public:
    static constexpr float kDefaultRatio = 0.45f;
    static constexpr float kMinRatio = 0.25f;
    static constexpr float kMaxRatio = 0.75f;
    static constexpr int kTreeTop = 17;
    static constexpr int kStripHeight = 15;
    // The strip's width on the handheld; presses from kPresetsLeft on are on the preset
    // buttons there, and never drag.
    static constexpr int kLaidOutWidth = 240;
    static constexpr int kPresetsLeft = 195;

    // A stored ratio outside the drag range is brought into it; one that is not a number is
    // the default.
    explicit PaneDivider(float storedRatio);

    float Ratio() const { return ratio_; }
    // The tree's height for `available` pixels below the title strip.
    int TreeHeight(int available) const;
    // Where a press starts a drag: the strip's top.
    int StripTop(int available) const;
    bool StartsDrag(int x, int y, int available, int stripWidth) const;
    // A drag grabbed at `y`: the strip then keeps the offset it was grabbed at, so that it
    // follows the stylus back from a limit as soon as the stylus returns.
    void BeginDrag(int y);
    // The stylus at `y` while dragging.
    void DragTo(int available, int y);
    // A tap on the strip at `x`: true when it hit a preset button and set its ratio.
    bool TapPreset(int x, int stripWidth);

  private:
    int DragBase(int available) const;

    float ratio_;
    float grabRatio_ = 0;
    int grabY_ = 0;
};

}  // namespace vg
