#pragma once

// The key of abbreviations (page kind 1007): one row per abbreviation, in alphabetical order.
namespace vg {

constexpr int kKeyAbbreviation = 1;  // Text; sorted, searched by halving
constexpr int kKeyMeaning = 2;       // Text
constexpr int kKeyColumns = 3;

}  // namespace vg
