// engine.Object.Instantiate from scripts: a live object clones with its components, a prefab asset
// instantiates as before, and a tree that cannot be cloned is a script error naming it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/Text.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ScriptError.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

class ObjectInstantiateBindingTest : public ::testing::Test {
protected:
    ObjectInstantiateBindingTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "Canvas_UI", "rect": true, "children": [
            {"name": "Row", "rect": {"anchoredPosition": [4, -30]}, "children": [
              {"name": "Label", "rect": true, "components": [{"type": "Text", "fields": {"text": "room 1"}}]}]},
            {"name": "List", "rect": true}]}]})",
                                               "ui.json");
    }
    lua::Value Eval(const std::string& code) { return lua::testing::Eval(state, code); }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    lua::State state;
};

TEST_F(ObjectInstantiateBindingTest, ALiveObjectClonesUnderTheParentWithItsComponents) {
    EXPECT_EQ(Eval(R"(
        local row = engine.GameObject.Find("Row")
        local list = engine.GameObject.Find("List")
        local copy = engine.Object.Instantiate(row, list.transform)
        copy.transform:Find("Label"):GetComponent("Text").text = "room 2"
        return copy.transform.parent.gameObject.name .. "|" .. copy.name .. "|" ..
               copy.transform:Find("Label"):GetComponent("Text").text .. "|" ..
               row.transform:Find("Label"):GetComponent("Text").text .. "|" ..
               copy:GetComponent("RectTransform").anchoredPosition.y)")
                  .AsString(),
              "List|Row|room 2|room 1|-30");
    EXPECT_EQ(Eval(R"(return engine.Object.Instantiate(engine.GameObject.Find("Row")).transform.parent == nil)").AsBool(),
              true);
}

TEST_F(ObjectInstantiateBindingTest, APrefabAssetStillInstantiates) {
    auto& asset = world.engine().AddAsset(std::make_unique<engine::PrefabAsset>(
        engine::Prefab::FromText(R"({"prefab": {"name": "Toast", "components": [{"type": "Text"}]}})")));
    state.DoString(R"(function useToast(toast)
        return engine.Object.Instantiate(toast, engine.GameObject.Find("List").transform).name, toast:Instantiate().name
    end)");
    const auto names = state.CallFunction("useToast", {lua::Value(&asset)});
    ASSERT_TRUE(names);
    ASSERT_EQ(names->size(), 2u);
    EXPECT_EQ((*names)[0].AsString(), "Toast");
    EXPECT_EQ((*names)[1].AsString(), "Toast");
}

TEST_F(ObjectInstantiateBindingTest, NilOrAnUnclonableTreeIsAScriptError) {
    EXPECT_THROW(state.DoString("engine.Object.Instantiate(nil)"), lua::ScriptError);
    try {
        state.DoString(R"(
            local list = engine.GameObject.Find("List")
            list:SetActive(false)
            list:AddComponent("UserManager")
            engine.Object.Instantiate(list))");
        FAIL() << "a host service was cloned";
    } catch (const lua::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("registers no copier"), std::string::npos) << e.what();
    }
}

}  // namespace
