// The frames-per-second overlay: its measure over real frame times, its colours, and its text drawn
// headless over the screen frame.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GUI.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/image/RenderTexture.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "tests/engine/render/ReferenceImage.h"
#include "ui/GUIShowFPS.h"

namespace {

class GUIShowFPSTest : public ::testing::Test {
protected:
    engine::testing::World world;

    // An overlay that has seen frames `step` real seconds apart up to its first measure.
    GUIShowFPS& Measure(double step) {
        engine::HeadlessRunner runner(world.engine(), step);
        runner.RunFrame();  // so that the overlay's first frame is a whole step long
        auto& fps = engine::GameObject::Create("FPS").AddComponent<GUIShowFPS>();
        runner.RunUntil([&] { return !fps.text().empty(); }, 20);
        return fps;
    }
};

TEST_F(GUIShowFPSTest, MeasuresFramesOverRealTimeAndShowsGreenAboveTwentyRedAtTwenty) {
    const struct {
        double step;
        int fps;
        engine::Color color;
    } cases[] = {{0.0475, 21, {0, 1, 0, 1}}, {0.0499, 20, {1, 0, 0, 1}}, {0.03125, 32, {0, 1, 0, 1}}, {0.25, 4, {1, 0, 0, 1}}};
    for (const auto& c : cases) {
        GUIShowFPS& fps = Measure(c.step);
        EXPECT_EQ(fps.fpsCount(), c.fps) << c.step;
        EXPECT_EQ(fps.text(), " FPS : " + std::to_string(c.fps) + " ");
        EXPECT_EQ(fps.TextColor(), c.color) << c.step;
        world.engine().DestroyImmediate(fps.gameObject());
    }
}

TEST_F(GUIShowFPSTest, TimeScaleDoesNotChangeTheMeasure) {
    engine::Time::SetTimeScale(0.25);
    EXPECT_EQ(Measure(0.03125).fpsCount(), 32);
}

TEST_F(GUIShowFPSTest, LabelSitsNearTheBottomLeftAtSizeTwenty) {
    engine::Screen::SetResolution(120, 48);
    GUIShowFPS& fps = Measure(0.0390625);  // 25.6 a second: green
    const auto labels = engine::GUI::Collect(world.engine());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, " FPS : 25 ");
    EXPECT_EQ(labels[0].style.fontSize, 20);
    EXPECT_EQ(labels[0].position.x, 2);
    EXPECT_EQ(labels[0].position.y, 18);
    EXPECT_EQ(labels[0].position.width, 800);
    EXPECT_EQ(labels[0].position.height, 80);
    EXPECT_TRUE(reference::Matches("fps-overlay", engine::FrameRenderer::Of(world.engine()).DrawScreen()));
    fps.SetEnabled(false);
    EXPECT_TRUE(engine::GUI::Collect(world.engine()).empty()) << "a disabled overlay draws nothing";
}

}  // namespace
