// The event system as scripts see it: a real LuaJIT state with every binding, a real engine with a
// scene, and scripted taps.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

class EventSystemBindingTest : public ::testing::Test {
protected:
    EventSystemBindingTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "Canvas_UI", "rect": true,
            "components": [{"type": "Canvas"}], "children": [
            {"name": "Retry", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
             "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Sound", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [200, 0],
                                       "sizeDelta": [100, 100]},
             "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": false}}]}]}]})",
                                               "ui.json");
        world.RunFrame();
    }
    lua::Value Eval(const std::string& code) { return lua::testing::Eval(state, code); }
    void Tap(const std::string& at) {
        state.DoString("engine.PointerInput.Tap(" + at + ")");
        world.RunFrames(2);
        world.RunFor(1);
    }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    lua::State state;
};

TEST_F(EventSystemBindingTest, AScriptsButtonCallbackRunsOnATapAndARaisingOneIsLoggedWithItsTraceback) {
    state.DoString(R"(
        clicks = 0
        local button = engine.GameObject.Find("Retry"):GetComponent("Button")
        button.onClick:AddListener(function() clicks = clicks + 1 end)
        local function explode() error("the retry handler broke") end
        button.onClick:AddListener(function() explode() end)
        button.onClick:AddListener(function() clicks = clicks + 10 end)
    )");
    Tap("50, 50");
    EXPECT_EQ(Eval("return clicks").AsNumber(), 11);  // the listener after the raising one ran too
    const auto raised = log.Find(engine::LogType::Exception, "the retry handler broke");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_NE(raised[0].stackTrace.find("stack traceback"), std::string::npos) << raised[0].stackTrace;
    EXPECT_NE(raised[0].stackTrace.find("explode"), std::string::npos) << raised[0].stackTrace;
    // The event system keeps working.
    Tap("60, 40");
    EXPECT_EQ(Eval("return clicks").AsNumber(), 22);
    EXPECT_EQ(log.Find(engine::LogType::Exception).size(), 2u);
    EXPECT_EQ(Eval("return engine.EventSystem.currentSelectedGameObject.name").AsString(), "Retry");
}

TEST_F(EventSystemBindingTest, ScriptsDriveTogglesAndTheSelectionThroughTheEventSystem) {
    state.DoString(R"(
        seen = {}
        local toggle = engine.GameObject.Find("Sound"):GetComponent("Toggle")
        toggle.onValueChanged:AddListener(function(on) seen[#seen + 1] = tostring(on) end)
        engine.PointerInput.Move(250, 50)
    )");
    world.RunFrame();
    EXPECT_TRUE(Eval("return engine.EventSystem.IsPointerOverGameObject()").AsBool());
    state.DoString("engine.PointerInput.Press(250, 50)");
    world.RunFrame();
    state.DoString("engine.PointerInput.Release()");
    world.RunFrame();
    EXPECT_EQ(Eval("return table.concat(seen, ',')").AsString(), "true");
    EXPECT_EQ(Eval("return engine.EventSystem.currentSelectedGameObject.name").AsString(), "Sound");
    state.DoString(R"(engine.EventSystem.SetSelectedGameObject(nil))");
    EXPECT_TRUE(Eval("return engine.EventSystem.currentSelectedGameObject == nil").AsBool());
    EXPECT_EQ(Eval("engine.EventSystem.pixelDragThreshold = 4; return engine.EventSystem.pixelDragThreshold").AsNumber(), 4);
}

}  // namespace

namespace {

// A panel's control bindings (LuaBehaviour) hear real taps routed by the event system.
TEST_F(EventSystemBindingTest, APanelsBindingsHearTapsOnItsControls) {
    state.DoString(R"(
        heard = {}
        local behaviour = engine.GameObject.Find("Canvas_UI"):AddComponent("LuaBehaviour")
        behaviour:AddClick(engine.GameObject.Find("Retry"):GetComponent("Button"),
                           function(_, p) heard[#heard + 1] = "click:" .. p[1] end, { "retry" })
        behaviour:AddToggleListener(engine.GameObject.Find("Sound"):GetComponent("Toggle"),
                                    function(_, on) heard[#heard + 1] = "toggle:" .. tostring(on) end, nil)
    )");
    Tap("50, 50");
    Tap("250, 50");
    EXPECT_EQ(Eval("return table.concat(heard, ',')").AsString(), "click:retry,toggle:true");
}

}  // namespace
