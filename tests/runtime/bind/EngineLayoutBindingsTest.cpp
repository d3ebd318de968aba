// The UI layout classes as scripts see them: the names and members that grid, scroll and list scripts
// use, on a real engine with a scene laid out by its frames.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

class EngineLayoutBindingsTest : public ::testing::Test {
protected:
    EngineLayoutBindingsTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "View", "rect": {"sizeDelta": [400, 300]}, "children": [
            {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [400, 0]},
             "components": [{"type": "GridLayoutGroup", "fields": {"cellSize": [100, 50], "constraint": "FixedColumnCount",
                                                                    "constraintCount": 4}}],
             "children": [{"name": "Cell", "rect": true,
                           "components": [{"type": "CanvasGroup"}, {"type": "LayoutElement", "fields": {"preferredHeight": 50}}]}]}]}]})",
                                               "view.json");
        world.RunFrame();
    }
    lua::Value Eval(const std::string& code) { return lua::testing::Eval(state, code); }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    lua::State state;
};

TEST_F(EngineLayoutBindingsTest, ScriptsSizeAndMoveRectanglesByTheirEngineNames) {
    EXPECT_EQ(Eval(R"(
        local content = engine.GameObject.Find("Content").transform
        content:SetSizeWithCurrentAnchors(engine.RectTransform.Axis.Vertical, 200)
        content.anchoredPosition3D = engine.Vector3(0, 120, 0)
        return content.sizeDelta.y + content.rect.height + content.anchoredPosition.y)").AsNumber(),
              200 + 200 + 120);
    EXPECT_EQ(Eval(R"(
        local content = engine.GameObject.Find("Content").transform
        content:SetInsetAndSizeFromParentEdge(engine.RectTransform.Edge.Left, 10, 80)
        local corners = content:GetWorldCorners()
        return #corners * 1000 + corners[1].x)").AsNumber(),
              4 * 1000 - 200 + 10);  // the view's left edge is at -200
}

TEST_F(EngineLayoutBindingsTest, ScriptsReadAndSetLayoutComponents) {
    EXPECT_EQ(Eval(R"(
        local grid = engine.GameObject.Find("Content"):GetComponent("GridLayoutGroup")
        grid.cellSize = engine.Vector2(120, 60)
        local cell = engine.GameObject.Find("Cell")
        local group = cell:GetComponent("CanvasGroup")
        group.alpha = 0.8
        group.blocksRaycasts = group.alpha >= 0.85
        local element = cell:GetComponent("LayoutElement")
        element.preferredHeight = 0
        engine.LayoutRebuilder.ForceRebuildLayoutImmediate(grid.transform)
        return cell.transform.rect.width + (group.blocksRaycasts and 1000 or 0) + element.preferredHeight)").AsNumber(),
              120);
    EXPECT_EQ(Eval(R"(
        local grid = engine.GameObject.Find("Content"):GetComponent("GridLayoutGroup")
        grid.startCorner = engine.GridLayoutGroup.Corner.LowerRight
        grid.padding = engine.RectOffset()
        return grid.constraintCount + grid.preferredWidth)").AsNumber(),
              4 + 4 * 120);
}

}  // namespace
