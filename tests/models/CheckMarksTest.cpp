#include <gtest/gtest.h>

#include "models/CheckMarks.h"

namespace vg {
namespace {

TEST(CheckMarks, MarksFollowTheirRowsAndTheWindowShowsThem) {
    CheckMarks marks(25);
    marks.Toggle(0);
    marks.Toggle(13);
    // The boxes of a window scrolled down by 13 rows, then back at the top.
    EXPECT_EQ(marks.Window(13, 3), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(marks.Window(0, 2), (std::vector<bool>{true, false}));
    // Past the end the boxes show nothing.
    EXPECT_EQ(marks.Window(23, 4), (std::vector<bool>{false, false, false, false}));

    marks.ClearAll();
    marks.Toggle(2);
    marks.Toggle(4);
    marks.RemoveRow(2);
    EXPECT_FALSE(marks.IsChecked(2));
    EXPECT_TRUE(marks.IsChecked(3));  // formerly row 4
    EXPECT_EQ(marks.RowCount(), 24);

    marks.AppendRows(2);
    EXPECT_EQ(marks.RowCount(), 26);
    EXPECT_FALSE(marks.IsChecked(25));
}

TEST(CheckMarks, RowsOutsideTheListAreIgnored) {
    CheckMarks marks(3);
    for (int row : {-1, 3, 100}) {
        marks.Toggle(row);
        marks.RemoveRow(row);
        EXPECT_FALSE(marks.IsChecked(row));
    }
    EXPECT_EQ(marks.RowCount(), 3);
    EXPECT_EQ(marks.Window(0, 3), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace vg
