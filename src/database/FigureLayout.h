#pragma once

// A figure page (page kind 4000): one row per figure.
namespace vg {

constexpr int kFigureRecord =
    0;  // UInt16, figure number + 1 (picture record 2n of the store); sorted
constexpr int kFigureTitle = 1;  // Text
constexpr int kFigureColumns = 2;

}  // namespace vg
