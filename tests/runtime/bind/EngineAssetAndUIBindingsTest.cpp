// The engine's asset and UI classes as scripts see them: a real state with every binding, a real
// engine with a scene, and real bundles.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/ui/Button.h"
#include "engine/assets/SceneLoader.h"
#include "engine/ui/Text.h"
#include "engine/io/ZipWriter.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/engine/image/MediaFiles.h"
#include "tests/runtime/LuaTestSupport.h"
#include "engine/input/Input.h"

namespace {

class EngineAssetAndUIBindingsTest : public ::testing::Test {
protected:
    EngineAssetAndUIBindingsTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "Canvas_UI", "rect": true, "children": [
            {"name": "Retry", "rect": true, "components": [{"type": "Button"}]},
            {"name": "Bar", "rect": true, "components": [{"type": "Slider"}]},
            {"name": "Tip", "rect": true, "components": [{"type": "Text", "fields": {"text": "<color=red>x</color>"}}]}]}]})",
                                               "ui.json");
    }
    lua::Value Eval(const std::string& code) { return lua::testing::Eval(state, code); }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    lua::State state;
};

TEST_F(EngineAssetAndUIBindingsTest, AScriptListensToAButtonThatAQueuedClickPresses) {
    state.DoString(R"(
        clicks = 0
        local button = engine.GameObject.Find("Retry"):GetComponent("Button")
        token = button.onClick:AddListener(function() clicks = clicks + 1 end)
    )");
    engine::InputState::Of(world.engine()).QueueClick("Retry");
    world.RunFrame();
    EXPECT_EQ(Eval("return clicks").AsNumber(), 1);
    state.DoString(R"(engine.GameObject.Find("Retry"):GetComponent("Button").onClick:RemoveListener(token))");
    engine::InputState::Of(world.engine()).QueueClick("Retry");
    world.RunFrame();
    EXPECT_EQ(Eval("return clicks").AsNumber(), 1);
}

TEST_F(EngineAssetAndUIBindingsTest, SliderAndTextStateFromScripts) {
    EXPECT_EQ(Eval(R"(local s = engine.GameObject.Find("Bar"):GetComponent("Slider")
                      s.value = 3; return s.value)").AsNumber(), 1);
    EXPECT_EQ(Eval(R"(local s = engine.GameObject.Find("Bar"):GetComponent("Slider")
                      s.value = 0.25; return s.value)").AsNumber(), 0.25);
    EXPECT_EQ(Eval(R"(return engine.GameObject.Find("Tip"):GetComponent("Text").text)").AsString(), "<color=red>x</color>");
}

TEST_F(EngineAssetAndUIBindingsTest, AScriptSetsHowATextPlacesItsLines) {
    state.DoString(R"(
        local t = engine.GameObject.Find("Tip"):GetComponent("Text")
        t.alignment = engine.TextAnchor.LowerRight
        t.horizontalOverflow = engine.HorizontalWrapMode.Overflow
        t.verticalOverflow = engine.VerticalWrapMode.Overflow
        t.lineSpacing = 1.5
        t.resizeTextForBestFit = true
        t.resizeTextMinSize = 12
        t.resizeTextMaxSize = 28
    )");
    const auto* text = world.engine().Find("Tip")->GetComponent<engine::Text>();
    EXPECT_EQ(text->alignment, engine::TextAnchor::LowerRight);
    EXPECT_EQ(text->horizontalOverflow, engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->verticalOverflow, engine::VerticalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(text->lineSpacing, 1.5f);
    EXPECT_TRUE(text->resizeTextForBestFit);
    EXPECT_EQ(text->resizeTextMinSize(), 12);
    EXPECT_EQ(text->resizeTextMaxSize(), 28);
    EXPECT_EQ(Eval(R"(return engine.GameObject.Find("Tip"):GetComponent("Text").font)").AsString(), "WenQuanYi Micro Hei");
    // What the text needs, as a script sizes things by it: a longer text is wider, the same height.
    const double shortWidth = Eval(R"(local t = engine.GameObject.Find("Tip"):GetComponent("Text")
                                      t.text = "ab"; return t.preferredWidth)").AsNumber();
    const double longWidth = Eval(R"(local t = engine.GameObject.Find("Tip"):GetComponent("Text")
                                     t.text = "abcdef"; return t.preferredWidth)").AsNumber();
    EXPECT_GT(shortWidth, 0);
    EXPECT_GT(longWidth, shortWidth * 2);
    EXPECT_GT(Eval(R"(return engine.GameObject.Find("Tip"):GetComponent("Text").preferredHeight)").AsNumber(), 0);
}

TEST_F(EngineAssetAndUIBindingsTest, AScriptHoldingAnAssetSeesItDestroyedWithItsBundle) {
    engine::ZipWriter writer;
    writer.Add("bundle.json", std::string_view(R"({"name": "m", "assets": [
        {"name": "click.wav", "type": "audio", "file": "click.wav"},
        {"name": "manifest", "type": "manifest", "file": "m.json"}]})"));
    const auto wav = media::Wav(2, 16000, 0.5);
    writer.Add("click.wav", std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
    writer.Add("m.json", std::string_view(R"({"bundles": [{"name": "a", "dependencies": ["b"]}, {"name": "b"}]})"));
    const auto bytes = writer.ToBytes();
    auto set = state.DoString("return function(b) bundleBytes = b end");
    set.at(0).AsFunction().Call(lua::ByteString(bytes));
    EXPECT_EQ(Eval(R"(
        bundle = engine.AssetBundle.LoadFromMemory(bundleBytes)
        clip = bundle:LoadAsset("CLICK.wav", engine.AssetType.Audio)
        local m = bundle:LoadAsset("manifest", engine.AssetType.Manifest)
        return string.format("%d %d %.2f %s", clip.channels, clip.frequency, clip.length,
                             table.concat(m:GetAllDependencies("a"), ","))
    )").AsString(), "2 16000 0.50 b");
    state.DoString("bundle:Unload(true)");
    const std::string error = lua::testing::ErrorOf(state, "return clip.length");
    EXPECT_NE(error.find("the AudioClip 'click.wav' has been destroyed"), std::string::npos) << error;
    EXPECT_TRUE(Eval("return engine.AssetBundle.LoadFromMemory('not a zip') == nil").AsBool());
}

TEST_F(EngineAssetAndUIBindingsTest, AbsentResourceIsNil) {
    EXPECT_TRUE(Eval(R"(return engine.Resources.LoadText("version") == nil)").AsBool());
}

}  // namespace
