#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "text/TextHeight.h"

namespace vg {

// A rectangle in a window's client coordinates, edges as the window system gives them.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};

// The text word-wrapped as a pop-up shows it.
struct WrappedSize {
    int lines = 0;
    int lineHeight = 0;
    int widest = 0;
};

// Wraps greedily: a line may break after a space or a hyphen and must break at a line feed;
// the space a line breaks at is dropped. Nothing when one word alone is wider than `width`.
std::optional<std::vector<std::u16string_view>> WrapPopupText(std::u16string_view text, int width,
                                                              const FontMetricsSource& font);
// The line count, line height and widest line of WrapPopupText.
std::optional<WrappedSize> MeasureWrapped(std::u16string_view text, int width,
                                          const FontMetricsSource& font);

// Where a pop-up with an entry's whole text goes: beside the entry when the text needs no more
// lines there than over the owner's full width, else against the owner's right edge; moved up
// to end at the owner's bottom; never above or left of the owner.
struct PopupGeometry {
    int horizontalMargin = 0;
    int verticalMargin = 0;
    int lineHeight = 0;  // 0: the font's own line height

    PixelRect ComputeRect(const PixelRect& owner, const PixelRect& anchor, std::u16string_view text,
                          const FontMetricsSource& font) const;
};

}  // namespace vg
