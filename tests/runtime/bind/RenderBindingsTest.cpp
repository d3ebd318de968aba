// The drawing classes as scripts see them: images with their fill settings, textures written pixel
// by pixel, materials, and a capture of the screen into a PNG file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/assets/SceneLoader.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

class RenderBindingsTest : public ::testing::Test {
protected:
    RenderBindingsTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        engine::Screen::SetResolution(16, 16);
        engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "Canvas_UI", "rect": true,
            "components": [{"type": "Canvas"}], "children": [
            {"name": "Dial", "rect": true, "components": [{"type": "Image", "fields": {"type": "Filled",
                "fillMethod": "Radial180", "fillAmount": 0.5, "fillOrigin": 1}}]},
            {"name": "Picture", "rect": true, "components": [{"type": "RawImage"}]}]}]})",
                                               "ui.json");
    }
    ~RenderBindingsTest() override { engine::Screen::SetResolution(1280, 720); }
    lua::Value Eval(const std::string& code) { return lua::testing::Eval(state, code); }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    lua::State state;
};

TEST_F(RenderBindingsTest, ImageFillSettingsFromTheSceneAndFromScripts) {
    EXPECT_EQ(Eval(R"(local i = engine.GameObject.Find("Dial"):GetComponent("Image")
                      return string.format("%s %s %.2f %d", tostring(i.type == engine.ImageType.Filled),
                                           tostring(i.fillMethod == engine.FillMethod.Radial180), i.fillAmount, i.fillOrigin))")
                  .AsString(),
              "true true 0.50 1");
    EXPECT_EQ(Eval(R"(local i = engine.GameObject.Find("Dial"):GetComponent("Image")
                      i.fillAmount = 4; return i.fillAmount)").AsNumber(), 1);
    const std::string error = lua::testing::ErrorOf(state, R"(
        local i = engine.GameObject.Find("Dial"):GetComponent("Image")
        i.fillMethod = engine.FillMethod.Horizontal
        i.fillOrigin = 3)");
    EXPECT_NE(error.find("fill origin 3"), std::string::npos) << error;
}

TEST_F(RenderBindingsTest, ScriptPaintsATextureAndCapturesTheScreen) {
    const auto file = world.root().path() / "shot.png";
    state.DoString(R"(
        local t = engine.Texture2D.New(1, 1)
        t:SetPixel(0, 0, engine.Color(1, 0, 0, 1))
        t:Apply()
        local raw = engine.GameObject.Find("Picture"):GetComponent("RawImage")
        raw.texture = t
        local m = engine.Material.New("glow")
        m.renderQueue = 3100
        m:SetFloat("_Strength", 2)
        raw.material = m
    )");
    EXPECT_EQ(Eval(R"(local m = engine.GameObject.Find("Picture"):GetComponent("RawImage").material
                      return m:GetFloat("_Strength") + m.renderQueue)").AsNumber(), 3102);
    auto capture = state.DoString("return function(path) engine.ScreenCapture.CapturePng(path) end");
    capture.at(0).AsFunction().Call(file.string());
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    const std::string error = lua::testing::ErrorOf(state, "engine.ScreenCapture.CapturePng('" +
                                                               (world.root().path() / "shot.png" / "x.png").string() + "')");
    EXPECT_NE(error.find("x.png"), std::string::npos) << error;
    EXPECT_NE(lua::testing::ErrorOf(state, "engine.Texture2D.New(100000, 100000)").find("100000x100000"),
              std::string::npos);
}

// A screen made by a script alone, as a prefab would make it: a canvas made as a UI object, a panel
// made plain and turned into one by AddComponent("RectTransform") with a child it had before, and
// images on both.
TEST_F(RenderBindingsTest, AScriptBuildsAScreenOfItsOwnAndItIsDrawn) {
    state.DoString(R"(
        local canvas = engine.GameObject.Create("ScriptCanvas", "RectTransform")
        canvas:AddComponent("Canvas").sortingOrder = 5
        local panel = engine.GameObject.Create("Panel")
        local badge = engine.GameObject.Create("Badge")
        badge.transform:SetParent(panel.transform)
        oldTransform = panel.transform
        local rect = panel:AddComponent("RectTransform")
        assert(rect == panel.transform and panel:AddComponent("engine.RectTransform") == rect, "one RectTransform")
        assert(badge.transform.parent == rect, "the child stays")
        rect:SetParent(canvas.transform)
        rect.sizeDelta = engine.Vector2(8, 8)
        panel:AddComponent("Image").color = engine.Color(1, 0, 0, 1)
        badge:AddComponent("RectTransform").sizeDelta = engine.Vector2(2, 2)
        badge:AddComponent("Image").color = engine.Color(0, 0, 1, 1))");
    EXPECT_NE(lua::testing::ErrorOf(state, "return oldTransform.childCount").find("destroyed"), std::string::npos);
    engine::GameObject* panel = world.engine().Find("ScriptCanvas/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(dynamic_cast<engine::RectTransform*>(&panel->transform()), nullptr);
    const engine::RenderTexture& screen = engine::FrameRenderer::Of(world.engine()).DrawScreen();
    EXPECT_EQ(screen.GetPixel(5, 5), (engine::Color{1, 0, 0, 1}));  // the panel: 8 x 8 about the centre
    EXPECT_EQ(screen.GetPixel(8, 8), (engine::Color{0, 0, 1, 1}));  // the badge on it
    EXPECT_NE(screen.GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));  // outside it: the scene's own canvas
}

}  // namespace
