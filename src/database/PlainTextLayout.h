#pragma once

// A plain-text page (page kind 2001): the page's HTML text is one cell of its table.
namespace vg {

constexpr int kPlainTextRow = 0;
constexpr int kPlainTextColumn = 0;  // Text

}  // namespace vg
