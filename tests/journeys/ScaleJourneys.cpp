// The window scale stepped by its keys while the reader runs: the window is drawn at once as a
// start at the new scale draws it, and the scale is remembered.
#include <gtest/gtest.h>

#include "journeys/Journey.h"
#include "models/History.h"
#include "platform/DesktopSettings.h"
#include "platform/ScaleFactor.h"
#include "reader/MainWindow.h"
#include "reader/Navigator.h"
#include "views/history/HistoryView.h"

namespace vg {
namespace {

constexpr Qt::KeyboardModifiers kScaleKeys = Qt::ControlModifier | Qt::AltModifier;

std::string Remembered(const test::Journey& journey) {
    return DesktopSettings(journey.ConfigDir() / DesktopSettings::kFileName).WindowScale();
}

struct Step {
    Qt::Key key;
    double scale;  // after the key
    QSize window;  // in the window's own pixels: the handheld's, or what the screen size gives
};

// The window keeps its size on the screen, but never becomes smaller than the handheld's size
// in its own pixels: from the handheld's size at 1 it grows with the scale, and a step down
// leaves it as large on the screen as it was.
TEST(ScaleJourney, EachStepDrawsTheWindowAsAStartAtThatScale) {
    test::Journey journey;
    const Step steps[] = {
        {Qt::Key_Plus, 1.25, {240, 294}},  {Qt::Key_Plus, 1.5, {240, 294}},
        {Qt::Key_Minus, 1.25, {288, 353}}, {Qt::Key_Plus, 1.5, {240, 294}},
        {Qt::Key_Plus, 1.75, {240, 294}},  {Qt::Key_Plus, 2, {240, 294}},
        {Qt::Key_0, 1, {480, 588}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "at " << step.scale);
        journey.Key(step.key, kScaleKeys);
        EXPECT_EQ(ScaleFactor(), step.scale);
        EXPECT_EQ(journey.Window().size(), step.window);
        EXPECT_EQ(Remembered(journey), QString::number(step.scale).toStdString());
        if (step.window == QSize(240, 294)) {
            EXPECT_EQ(journey.Screen(), journey.Headless("L000000", step.scale));
        }
    }
}

// A content page reached before the step, its title strip and its sections' bar included.
TEST(ScaleJourney, APageOnScreenIsDrawnAsAStartAtTheScaleShowsIt) {
    test::Journey journey;
    journey.Key(Qt::Key_F, Qt::ControlModifier);
    journey.Type("cefaz");
    journey.Key(Qt::Key_Return);
    const std::size_t visits = journey.Nav().History()->Model().Entries().size();
    for (const double scale : {1.25, 1.5, 1.75, 2.0}) {
        journey.Key(Qt::Key_Plus, kScaleKeys);
        EXPECT_EQ(journey.Screen(), journey.Headless("L320024", scale)) << scale;
    }
    journey.Key(Qt::Key_0, kScaleKeys);
    EXPECT_EQ(journey.Window().size(), QSize(480, 588));  // as large on the screen as at 2
    journey.Resize({240, 294});
    EXPECT_EQ(journey.Screen(), journey.Headless("L320024"));
    EXPECT_EQ(journey.Nav().History()->Model().Entries().size(), visits);
}

}  // namespace
}  // namespace vg
