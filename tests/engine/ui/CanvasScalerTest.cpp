// The canvas scale factor from the screen size, against a reference of 800 x 600: the width ratio, the
// height ratio and their blend in the logarithm, worked out by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/core/RectTransform.h"
#include "engine/assets/SceneLoader.h"
#include "engine/testing/World.h"

using engine::CanvasScaler;

namespace {

// The scale is 2^((1 - match) x log2(width ratio) + match x log2(height ratio)). At 0.5 this is
// the geometric mean: ratios 2 and 1.5 give the root of 3, about 1.732, where a plain average
// would give 1.75. The second screen has the height ratio as the larger one, so swapping the two
// would be noticed.
TEST(CanvasScaler, MatchWidthOrHeightBlendsTheRatiosInTheLogarithm) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.SetReferenceResolution({800, 600});
    const struct {
        engine::Vector2 screen;
        float match, scale;
    } cases[] = {
        // 1600 x 900: width ratio 2, height ratio 1.5.
        {{1600, 900}, 0, 2},
        {{1600, 900}, 0.5f, std::sqrt(3.0f)},  // 2^((1 + log2 1.5) / 2) = sqrt(2 * 1.5)
        {{1600, 900}, 1, 1.5f},
        // 800 x 1200: width ratio 1, height ratio 2.
        {{800, 1200}, 0, 1},
        {{800, 1200}, 0.5f, std::sqrt(2.0f)},
        {{800, 1200}, 1, 2},
    };
    for (const auto& c : cases) {
        scaler.SetMatchWidthOrHeight(c.match);
        // The logarithm and the power are rounded, so the result is compared within a tolerance.
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.scale, 1e-5) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// The ratios are 2 and 1.5 against 800 x 600, which the scaler has here without being told. Expand
// takes the smaller, so the canvas is at least as large as the reference both ways; Shrink takes
// the larger. ConstantPixelSize ignores the screen size and returns the set factor.
TEST(CanvasScaler, ExpandShrinkAndConstantPixelSize) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({1600, 900}), 1.5f);
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({1600, 900}), 2);
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.SetScaleFactor(1.25f);
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({1600, 900}), 1.25f);
}

TEST(CanvasScaler, TheCanvasTakesTheScaleAndCoversTheScreenInUIUnits) {
    engine::testing::World world;
    // The resolution is static and outlives the world, so it is kept here and put back at the end.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Screen::SetResolution(1600, 900);
    engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "Canvas_UI", "rect": true, "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [800, 600],
                                            "matchWidthOrHeight": 1}}]}]})",
                                           "canvas.json");
    world.RunFrame();
    auto* canvas = world.engine().Find("Canvas_UI")->GetComponent<engine::Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    const auto& rect = static_cast<engine::RectTransform&>(canvas->transform());
    // With a match of 1 only the height counts: 900 / 600 = 1.5. The canvas is then 1600 / 1.5,
    // about 1066.67, units wide and 900 / 1.5 = 600 high, while pixelRect stays in screen pixels.
    EXPECT_NEAR(rect.rect().width, 1600 / 1.5f, 1e-3);
    EXPECT_NEAR(rect.rect().height, 600, 1e-3);
    EXPECT_EQ(canvas->pixelRect(), (engine::Rect{0, 0, 1600, 900}));
    engine::Screen::SetResolution(width, height);
}

TEST(CanvasScaler, BadFieldsAreRefusedWithTheirPlaceAndReason) {
    engine::testing::World world;
    // `reason` is only a part of the expected text, whereas `location` has to match in full.
    const struct {
        const char* fields;
        const char* location;
        const char* reason;
    } cases[] = {
        {R"({"matchWidthOrHeight": 1.5})", "/objects/0/components/0/fields/matchWidthOrHeight", "from 0 (width) to 1"},
        {R"({"referenceResolution": [800, 0]})", "/objects/0/components/0/fields/referenceResolution", "above 0"},
        {R"({"uiScaleMode": "Stretch"})", "/objects/0/components/0/fields/uiScaleMode", "expected one of"},
        {R"({"scaleFactor": -1})", "/objects/0/components/0/fields/scaleFactor", "above 0"},
    };
    for (const auto& c : cases) {
        // The tail closes, in order, the component, its list, the object, the list of objects and
        // the scene.
        const std::string scene = std::string(R"({"objects": [{"name": "C", "rect": true, "components": [{"type": "CanvasScaler", "fields": )") +
                                  c.fields + "}]}]}";
        try {
            engine::SceneLoader::LoadSceneFromText(scene, "bad.json");
            ADD_FAILURE() << "accepted " << c.fields;
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_EQ(e.location(), c.location) << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        }
    }
    // Checked after the four refused scenes: none of them may leave a half-built object behind.
    EXPECT_EQ(world.engine().ObjectCount(), 0u);
}

}  // namespace
