// The dropdown, input field and scroll view as scripts see them: a real state with every binding, a
// real engine with a scene, script functions on the controls' events.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Dropdown.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/InputField.h"
#include "engine/assets/SceneLoader.h"
#include "engine/ui/ScrollRect.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"
#include "engine/input/Input.h"

namespace {

class EngineControlsBindingsTest : public ::testing::Test {
protected:
    EngineControlsBindingsTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "Panel", "rect": true, "children": [
            {"name": "Choice", "rect": true,
             "components": [{"type": "Dropdown", "fields": {"captionText": {"ref": "Panel/Choice/Label"},
                "itemText": {"ref": "Panel/Choice/Template/Content/Item/Text"}, "template": {"ref": "Panel/Choice/Template"}}}],
             "children": [{"name": "Label", "rect": true, "components": [{"type": "Text"}]},
                          {"name": "Template", "rect": true, "children": [{"name": "Content", "rect": true, "children": [
                            {"name": "Item", "rect": true, "children": [{"name": "Text", "rect": true, "components": [{"type": "Text"}]}]}]}]}]},
            {"name": "Name", "rect": true, "components": [{"type": "InputField"}]},
            {"name": "List", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "ScrollRect", "fields": {"content": {"ref": "Panel/List/Rows"}}}],
             "children": [{"name": "Rows", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 500]}}]}]}]})",
                                               "controls.json");
        world.RunFrame();
    }
    lua::Value Eval(const std::string& code) { return lua::testing::Eval(state, code); }
    template <class T>
    T& Get(const std::string& name) {
        return *world.engine().Find(name)->GetComponent<T>();
    }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    lua::State state;
};

TEST_F(EngineControlsBindingsTest, ScriptFunctionsHearDropdownAndInputFieldValues) {
    state.DoString(R"(
        seen = {}
        local dropdown = engine.GameObject.Find("Choice"):GetComponent("Dropdown")
        dropdown:AddOptions({"Spades", "Hearts", "Clubs"})
        dropdown.onValueChanged:AddListener(function(index) seen[#seen + 1] = "dropdown:" .. index end)
        local field = engine.GameObject.Find("Name"):GetComponent("InputField")
        field.contentType = engine.InputField.ContentType.IntegerNumber
        field.characterLimit = 4
        field.onValueChanged:AddListener(function(text) seen[#seen + 1] = "field:" .. text end)
        field.onEndEdit:AddListener(function(text) seen[#seen + 1] = "end:" .. text end)
        field:ActivateInputField()
    )");
    auto& dropdown = Get<engine::Dropdown>("Choice");
    engine::PointerEventData click;
    dropdown.OnPointerClick(click);
    ASSERT_EQ(dropdown.Items().size(), 3u);
    dropdown.Items()[2]->GetComponent<engine::DropdownItem>()->OnPointerClick(click);

    engine::InputState::Of(world.engine()).QueueText("12x345");
    world.RunFrame();
    engine::InputState::Of(world.engine()).QueueKeyPress(engine::KeyCode::Return);
    world.RunFrames(2);

    EXPECT_EQ(Eval(R"(return table.concat(seen, ","))").AsString(), "dropdown:2,field:1234,end:1234");
    EXPECT_EQ(Eval(R"(local d = engine.GameObject.Find("Choice"):GetComponent("Dropdown")
                      return d.value .. " " .. d:GetOptionText(d.value) .. " " .. d.optionCount .. " " .. tostring(d.isExpanded))")
                  .AsString(),
              "2 Clubs 3 false");
    EXPECT_EQ(Eval(R"(return engine.GameObject.Find("Label"):GetComponent("Text").text)").AsString(), "Clubs");
    EXPECT_EQ(Eval(R"(local f = engine.GameObject.Find("Name"):GetComponent("InputField")
                      return f.text .. " " .. tostring(f.isFocused))")
                  .AsString(),
              "1234 false");
}

TEST_F(EngineControlsBindingsTest, ABadOptionIndexIsAScriptError) {
    EXPECT_THROW(state.DoString(R"(engine.GameObject.Find("Choice"):GetComponent("Dropdown"):GetOptionText(0))"), std::exception);
}

TEST_F(EngineControlsBindingsTest, ScriptsScrollAListAndHearItMove) {
    state.DoString(R"(
        moved = {}
        local scroll = engine.GameObject.Find("List"):GetComponent("ScrollRect")
        scroll.horizontal = false
        scroll.movementType = engine.ScrollRect.MovementType.Clamped
        scroll.onValueChanged:AddListener(function(v) moved[#moved + 1] = string.format("%.2f", v.y) end)
        scroll.verticalNormalizedPosition = 0.25
    )");
    world.RunFrame();
    EXPECT_EQ(Eval(R"(return table.concat(moved, ","))").AsString(), "0.25");
    EXPECT_FLOAT_EQ(Get<engine::ScrollRect>("List").content->anchoredPosition().y, 300);
    EXPECT_EQ(Eval(R"(local s = engine.GameObject.Find("List"):GetComponent("ScrollRect")
                      s.velocity = engine.Vector2(0, 50); s:StopMovement()
                      return s.velocity.y .. " " .. s.content.gameObject.name)")
                  .AsString(),
              "0 Rows");
}

}  // namespace
