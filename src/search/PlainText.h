#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vg {

// A named anchor of a composed page and where it lies in the page's plain text.
struct TextAnchor {
    std::size_t offset = 0;
    std::string name;
};

// What a reader sees of a composed page: its text without tags, and where its anchors lie.
struct PlainText {
    std::string text;
    std::vector<TextAnchor> anchors;
};

// The text of composed HTML: tags dropped, breaks and cells as spaces, runs of white space
// as one space, character references decoded; anchors (<A NAME=...>) noted where they stand.
PlainText HtmlToPlainText(std::string_view html);

}  // namespace vg
