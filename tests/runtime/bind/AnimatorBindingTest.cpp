// The animator as scripts use it: a real state with every binding, a scene with an inline controller,
// and a script that drives the card's peel by hand and lets it sink back.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

class AnimatorBindingTest : public ::testing::Test {
protected:
    AnimatorBindingTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "Card", "rect": true,
          "components": [{"type": "Animator", "fields": {"controller": {
            "parameters": {"Speed": 1},
            "states": [{"name": "Idle"}, {"name": "Rub", "clip": "rub", "speedParameter": "Speed"}],
            "clips": [{"name": "rub", "length": 1, "curves": [
              {"path": "Face", "property": "anchoredPosition.y", "keys": [[0, 0], [1, 80]]}]}]}}}],
          "children": [{"name": "Face", "rect": true}]}]})",
                                               "card.json");
        clock.RunFrame();
    }
    std::string Text(const std::string& code) { return lua::testing::Eval(state, code).AsString(); }

    engine::testing::World world;
    engine::HeadlessRunner clock{world.engine(), 0.125};
    lua::State state;
};

TEST_F(AnimatorBindingTest, AScriptPlaysByHandAndLetsTheStateRunBack) {
    state.DoString(R"(
        animator = engine.GameObject.Find("Card"):GetComponent("Animator")
        face = engine.GameObject.Find("Face"):GetComponent("RectTransform")
        animator.speed = 0
        animator:Play("Rub", -1, 0.75)
    )");
    clock.RunFrames(2);
    EXPECT_EQ(Text(R"(return string.format("%s %g %g", animator.currentStateName, animator.normalizedTime,
                                           face.anchoredPosition.y))"),
              "Rub 0.75 60");
    state.DoString(R"(
        animator:SetFloat("Speed", -2)
        animator.speed = 1
        animator:Play("Rub")
    )");
    clock.RunFrame();  // from 0.75, an eighth of a second at -2
    EXPECT_EQ(Text(R"(return string.format("%g %g %g", animator:GetFloat("Speed"), animator.normalizedTime,
                                           face.anchoredPosition.y))"),
              "-2 0.5 40");
    clock.RunFrames(4);
    EXPECT_EQ(Text(R"(return string.format("%g %g", animator.normalizedTime, face.anchoredPosition.y))"), "0 0");
    EXPECT_EQ(Text(R"(animator:Update(0) return tostring(animator:HasState("Turn")) .. " " ..
                      tostring(animator:IsInState("Rub")) .. " " .. animator.runtimeAnimatorController.stateCount)"),
              "false true 2");
    EXPECT_THROW(state.DoString(R"(animator:Play("Rub", 0, 0/0))"), lua::ScriptError);
}

}  // namespace
