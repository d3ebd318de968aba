// A panel's control bindings as scripts make them: real scripts in a LuaJIT state with every host
// binding, a panel with a button and a slider in a real engine.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "script/LuaBehaviour.h"

namespace {

class LuaBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = &engine::GameObject::CreateUI("Panel");
        button = &engine::GameObject::CreateUI("Ok", &panel->transform()).AddComponent<engine::Button>();
        slider = &engine::GameObject::CreateUI("Volume", &panel->transform()).AddComponent<engine::Slider>();
        toggle = &engine::GameObject::CreateUI("Music", &panel->transform()).AddComponent<engine::Toggle>();
        dropdown = &engine::GameObject::CreateUI("Room", &panel->transform()).AddComponent<engine::Dropdown>();
        dropdown->AddOptions(std::vector<std::string>{"one", "two", "three"});
        field = &engine::GameObject::CreateUI("Name", &panel->transform()).AddComponent<engine::InputField>();
        lua.OpenLibs();
        lua::BindingRegistry::BindAll(lua);
        lua.Start();
        lua.DoString(R"(
            calls = {}
            function record(text) calls[#calls + 1] = text end
            panel = engine.GameObject.Find("Panel")
            ok = engine.GameObject.Find("Ok"):GetComponent("Button")
            volume = engine.GameObject.Find("Volume"):GetComponent("Slider")
            music = engine.GameObject.Find("Music"):GetComponent("Toggle")
            room = engine.GameObject.Find("Room"):GetComponent("Dropdown")
            name = engine.GameObject.Find("Name"):GetComponent("InputField")
            behaviour = panel:AddComponent("LuaBehaviour")
        )");
    }
    std::string Calls() { return lua.DoString("return table.concat(calls, ',')").at(0).AsString(); }
    Thistlecombe::LuaBehaviour& Behaviour() { return *panel->GetComponent<Thistlecombe::LuaBehaviour>(); }

    engine::testing::World world;
    lua::State lua;
    engine::GameObject* panel = nullptr;
    engine::Button* button = nullptr;
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Dropdown* dropdown = nullptr;
    engine::InputField* field = nullptr;
};

TEST_F(LuaBehaviourTest, ControlsCallTheirFunctionsWithTheControlTheValueAndTheParam) {
    lua.DoString(R"(
        behaviour:AddClick(ok, function(b, p) record("click:" .. b.gameObject.name .. ":" .. p[1]) end, { "first" })
        behaviour:AddClick(ok, function() record("second function") end, { "ignored" })
        behaviour:AddSliderListener(volume, function(s, v, p) record("slider:" .. s.gameObject.name .. ":" .. v .. ":" .. p.k) end, { k = "x" })
    )");
    button->onClick->Invoke();
    slider->SetValue(0.5f);
    EXPECT_EQ(Calls(), "click:Ok:first,slider:Volume:0.5:x");
    EXPECT_EQ(Behaviour().BindingCount(), 2u);
}

TEST_F(LuaBehaviourTest, ToggleDropdownAndInputFieldPassTheirValues) {
    lua.DoString(R"(
        local function listen(kind) return function(c, v, p) record(kind .. ":" .. c.gameObject.name .. ":" .. tostring(v) .. ":" .. p[1]) end end
        behaviour:AddToggleListener(music, listen("toggle"), { 1 })
        behaviour:AddDropdownListener(room, listen("dropdown"), { 2 })
        behaviour:AddInputFieldListener(name, listen("input"), { 3 })
    )");
    toggle->SetIsOn(!toggle->isOn());
    dropdown->SetValue(2);
    field->SetText("Ada");
    EXPECT_EQ(Calls(), "toggle:Music:" + std::string(toggle->isOn() ? "true" : "false") + ":1,dropdown:Room:2:2,input:Name:Ada:3");
    lua.DoString(R"(
        behaviour:RemoveToggleListener(music)
        behaviour:RemoveDropdownListener(room)
        behaviour:RemoveInputFieldListener(name)
    )");
    EXPECT_EQ(Behaviour().BindingCount(), 0u);
}

TEST_F(LuaBehaviourTest, ADisabledBehaviourStillHearsClicksButNoValueChanges) {
    lua.DoString(R"(
        behaviour:AddClick(ok, function() record("click") end, nil)
        behaviour:AddSliderListener(volume, function(_, v) record("slider:" .. v) end, nil)
        behaviour.enabled = false
    )");
    button->onClick->Invoke();
    slider->SetValue(0.25f);
    EXPECT_EQ(Calls(), "click");
}

TEST_F(LuaBehaviourTest, RemovingABindingRemovesEveryListenerAndTheControlCanBeBoundAgain) {
    int hostClicks = 0;
    button->onClick->AddListener([&] { ++hostClicks; });
    lua.DoString(R"(
        behaviour:AddClick(ok, function() record("old") end, nil)
        behaviour:RemoveClick(ok)
        behaviour:RemoveClick(ok)   -- nothing bound any more: nothing happens
    )");
    button->onClick->Invoke();
    EXPECT_EQ(hostClicks, 0);  // the host's own listener went too
    lua.DoString(R"(behaviour:AddClick(ok, function() record("new") end, nil))");
    button->onClick->Invoke();
    EXPECT_EQ(Calls(), "new");
}

TEST_F(LuaBehaviourTest, ClearingOrDestroyingReleasesEveryBinding) {
    lua.DoString(R"(
        behaviour:AddClick(ok, function() record("click") end, nil)
        behaviour:AddSliderListener(volume, function() record("slider") end, nil)
        behaviour:ClearListener()
    )");
    button->onClick->Invoke();
    slider->SetValue(1);
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(Behaviour().BindingCount(), 0u);

    lua.DoString(R"(
        behaviour:AddClick(ok, function() record("click") end, nil)
        engine.Object.Destroy(behaviour)
    )");
    world.RunFrame();  // destruction happens at the frame's end
    EXPECT_EQ(panel->GetComponent<Thistlecombe::LuaBehaviour>(), nullptr);
    button->onClick->Invoke();
    EXPECT_EQ(Calls(), "");
}

TEST_F(LuaBehaviourTest, MissingControlOrFunctionBindsNothingAndAStringListStartsEmpty) {
    lua.DoString(R"(
        behaviour:AddClick(nil, function() end, nil)
        behaviour:AddSliderListener(volume, nil, nil)
        record("list:" .. #behaviour:CreateStringList())
    )");
    EXPECT_EQ(Behaviour().BindingCount(), 0u);
    EXPECT_EQ(Calls(), "list:0");
    EXPECT_THROW(lua.DoString(R"(panel:AddComponent("NoSuchComponent"))"), std::exception);
    EXPECT_THROW(lua.DoString(R"(panel:AddComponent("Game"))"), std::exception);
}

}  // namespace
