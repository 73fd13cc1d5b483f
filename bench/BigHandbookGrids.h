#pragma once

// The cross-reference grids of the big synthetic handbook, by the table fields of their cells
// and footnotes, as its generator writes them and the benchmarks open them.
namespace vg::bighandbook {

struct GridShape {
    const char* title;
    const char* tablePrefix;  // the names of its level and cells tables begin with it
    const char* footnotes;    // the name of its footnotes table
    int rowGroups, rows;
    int columnGroups, columns;
    int cellsField;
    int footnotesField;
};

inline constexpr GridShape kLargeGrid{
    "Spectra: Synthetic", "T4_01_", "T4_Footnotes", 25, 500, 10, 100, 17, 18};
inline constexpr GridShape kSmallGrid{
    "Spectra: Small synthetic", "T4_02_", "T4_02_Footnotes", 4, 20, 3, 12, 27, 28};

}  // namespace vg::bighandbook
