// The test world leaves the process's global settings as it found them, so that the tests of one
// binary, run one after another in one process, do not see each other's screen or frame rate.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/testing/World.h"

namespace {

TEST(World, TheScreenAndFrameSettingsATestChangesComeBackWhenItsWorldGoes) {
    engine::Screen::SetResolution(640, 480);
    engine::Application::SetTargetFrameRate(30);
    engine::Screen::SetSleepTimeout(engine::NeverSleep);
    {
        engine::testing::World world;
        engine::Screen::SetResolution(120, 48);
        engine::Application::SetTargetFrameRate(60);
        engine::Screen::SetSleepTimeout(15);
    }
    EXPECT_EQ(engine::Screen::width(), 640);
    EXPECT_EQ(engine::Screen::height(), 480);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::NeverSleep);
    engine::Screen::SetResolution(1280, 720);
    engine::Application::SetTargetFrameRate(-1);
    engine::Screen::SetSleepTimeout(engine::SystemSetting);
}

}  // namespace
