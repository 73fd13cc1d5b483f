/*
 * Checks how a picture is laid out in a view and moved about in it by scroll bars, stylus and
 * wheel. Lay comes first: it decides which bars show, how much of the picture is visible and how
 * far each axis can move, and it returns the position to the corner. Scroll, Drag and Wheel then
 * change that position, held between 0 and the maximum of each axis.
 */
#include <gtest/gtest.h>

#include "models/FigureGeometry.h"

namespace vg {
namespace {

using Axis = FigureGeometry::Axis;
using Request = FigureGeometry::BarRequest;

TEST(FigureGeometryTest, BarsAppearOnlyWhereThePictureDoesNotFit) {
    struct Case {
        // The size of the picture; the view is 240 by 250 for each case.
        int pw, ph;
        bool horizontal, vertical;
        int visibleWidth, visibleHeight, maxX, maxY;
    };
    // Of the 250 pixels of height, 233 are left for the picture, and a bar takes 13 more from the
    // other axis. A picture of 240 by 234 is one pixel too tall, so the vertical bar leaves 240 -
    // 13 = 227 in width. That calls for the horizontal bar, which leaves 220 in height, so the
    // maxima are 13 and 14.
    for (const Case& c : {
             Case{200, 150, false, false, 200, 150, 0, 0},
             Case{400, 150, true, false, 240, 150, 160, 0},
             Case{200, 600, false, true, 200, 233, 0, 367},
             // The vertical bar leaves 227 pixels, too few for 230: both bars and the corner.
             Case{230, 600, true, true, 227, 220, 3, 380},
             Case{240, 233, false, false, 240, 233, 0, 0},
             // Exactly as wide as the view, too tall for the room the bar leaves.
             Case{240, 234, true, true, 227, 220, 13, 14},
             Case{0, 0, false, false, 0, 0, 0, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.pw << " x " << c.ph);
        FigureGeometry geometry;
        geometry.Lay(240, 250, c.pw, c.ph);
        EXPECT_EQ(geometry.HorizontalBar(), c.horizontal);
        EXPECT_EQ(geometry.VerticalBar(), c.vertical);
        EXPECT_EQ(geometry.CornerBox(), c.horizontal && c.vertical);
        EXPECT_EQ(geometry.VisibleWidth(), c.visibleWidth);
        EXPECT_EQ(geometry.VisibleHeight(), c.visibleHeight);
        EXPECT_EQ(geometry.MaxX(), c.maxX);
        EXPECT_EQ(geometry.MaxY(), c.maxY);
    }
}

TEST(FigureGeometryTest, BarRequestsStepAndStopAtTheEnds) {
    FigureGeometry geometry;
    geometry.Lay(240, 250, 230, 600);  // maxY 380
    struct Step {
        Request request;
        int thumb;
        int y;
    };
    // The steps run on one geometry, so each starts where the one before ended. A line is 5 and a
    // page 25: 0, 5, 30, 25, 0. After the thumb at 377, a line forward would reach 382 and stops
    // at 380.
    for (const Step& step : {
             Step{Request::LineForward, 0, 5},
             Step{Request::PageForward, 0, 30},
             Step{Request::LineBack, 0, 25},
             Step{Request::PageBack, 0, 0},
             Step{Request::LineBack, 0, 0},
             Step{Request::Thumb, 377, 377},
             Step{Request::LineForward, 0, 380},
             Step{Request::LineForward, 0, 380},
             Step{Request::Thumb, 500, 380},
             Step{Request::Other, 0, 380},
         }) {
        geometry.Scroll(Axis::Y, step.request, step.thumb);
        EXPECT_EQ(geometry.Y(), step.y);
    }
    EXPECT_EQ(geometry.X(), 0);
}

TEST(FigureGeometryTest, AHiddenBarMovesNothing) {
    FigureGeometry geometry;
    geometry.Lay(240, 250, 400, 150);
    // The picture fits in height, so there is no vertical bar and the request returns false.
    EXPECT_FALSE(geometry.Scroll(Axis::Y, Request::LineForward));
    EXPECT_TRUE(geometry.Scroll(Axis::X, Request::PageForward));
    EXPECT_EQ(geometry.X(), 25);
    EXPECT_EQ(geometry.Y(), 0);
}

TEST(FigureGeometryTest, DraggingFollowsTheStylusWithinThePicture) {
    FigureGeometry geometry;
    geometry.Lay(240, 250, 400, 150);
    // The stylus moves 30 pixels to the left: the picture shows 30 pixels further right.
    EXPECT_TRUE(geometry.Drag(-30, -40));
    EXPECT_EQ(geometry.X(), 30);
    EXPECT_EQ(geometry.Y(), 0) << "a picture that fits its height does not move up and down";
    geometry.Drag(-500, 0);
    // 30 + 500 is held to 400 - 240 = 160. At that end a further pull changes nothing, so Drag
    // returns false.
    EXPECT_EQ(geometry.X(), 160);
    EXPECT_FALSE(geometry.Drag(-1, 0));

    geometry.Lay(240, 250, 230, 600);
    EXPECT_EQ(geometry.X(), 0) << "laying out starts again from the corner";
    geometry.Drag(-10, -50);
    // This layout can move only 230 - 227 = 3 pixels sideways, so a pull of 10 stops there.
    EXPECT_EQ(geometry.X(), 3);
    EXPECT_EQ(geometry.Y(), 50);
    geometry.Drag(10, 80);
    EXPECT_EQ(geometry.X(), 0);
    EXPECT_EQ(geometry.Y(), 0);

    geometry.Lay(240, 250, 100, 100);
    EXPECT_FALSE(geometry.Drag(-20, -20));
}

TEST(FigureGeometryTest, AWheelNotchIsThreeLineStepsAlongTheBarThatShows) {
    struct Case {
        int pw, ph, right, down, x, y;
    };
    // A notch is 3 * 5 = 15 pixels. Thirty notches down would be 450 and stop at 380, and one to
    // the right stops at 3 where the picture has no more to show.
    for (const Case& c : {
             Case{230, 600, 0, 1, 0, 15},
             Case{230, 600, 0, 30, 0, 380},
             Case{230, 600, 1, 0, 3, 0},
             Case{400, 150, 0, 2, 30, 0},  // only the horizontal bar: the wheel goes sideways
             Case{400, 150, 1, 0, 15, 0},
             Case{100, 100, 1, 1, 0, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.pw << " x " << c.ph << ", " << c.right << " right, "
                                        << c.down << " down");
        FigureGeometry geometry;
        geometry.Lay(240, 250, c.pw, c.ph);
        // Wheel returns true only if the position changed, so a picture that fits gives false.
        EXPECT_EQ(geometry.Wheel(c.right, c.down), c.x != 0 || c.y != 0);
        EXPECT_EQ(geometry.X(), c.x);
        EXPECT_EQ(geometry.Y(), c.y);
        // Turning back by the same notches ends at the corner even after a stop at the far end,
        // because the way back is at least as long as the way moved.
        geometry.Wheel(-c.right, -c.down);
        EXPECT_EQ(geometry.X(), 0);
        EXPECT_EQ(geometry.Y(), 0);
    }
}

}  // namespace
}  // namespace vg
