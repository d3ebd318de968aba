// The tweening library as scripts use it: a real state with every binding, a real engine on a scripted
// clock of 1/8-second frames, and script functions as getters, setters and callbacks.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/Image.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

class TweenBindingTest : public ::testing::Test {
protected:
    TweenBindingTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        clock.RunFrame();
        auto& panel = world.engine().CreateGameObject("Panel", nullptr, true);
        panel.AddComponent<engine::Image>();
    }
    lua::Value Eval(const std::string& code) { return lua::testing::Eval(state, code); }
    std::string Text(const std::string& code) { return Eval(code).AsString(); }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    engine::HeadlessRunner clock{world.engine(), 0.125};
    lua::State state;
};

TEST_F(TweenBindingTest, AScriptTweensItsOwnValueWithChainedSettings) {
    state.DoString(R"(
        value, seen, events = 0, {}, {}
        tween = engine.Tweens.To(function() return value end, function(v) value = v end, 4, 0.5)
            :SetEase(engine.Ease.Linear):SetDelay(0.125):SetLoops(2, engine.LoopType.Yoyo)
            :OnUpdate(function() seen[#seen + 1] = value end)
            :OnStepComplete(function() events[#events + 1] = "step" end)
            :OnComplete(function() events[#events + 1] = "complete" end)
            :OnKill(function() events[#events + 1] = "kill" end)
    )");
    clock.RunFrames(12);
    EXPECT_EQ(Text("return table.concat(seen, ',')"), "0,1,2,3,4,3,2,1,0");
    EXPECT_EQ(Text("return table.concat(events, ',')"), "step,step,complete,kill");
    EXPECT_EQ(Text("return tostring(tween.isActive) .. ' ' .. tostring(tween.isComplete) .. ' ' .. tween.completedLoops"),
              "false true 2");
    EXPECT_EQ(Eval("return engine.Tweens.totalActiveTweens").AsNumber(), 0);
}

TEST_F(TweenBindingTest, IntegerTweenDrivesAFrameIndexWithRestartingLoops) {
    state.DoString(R"(
        index, shown = 0, {}
        engine.Tweens.ToInt(function() return index end, function(v) index = v end, 3, 0.5)
            :SetEase(engine.Ease.Linear):SetLoops(-1)
            :OnUpdate(function() shown[#shown + 1] = index end)
    )");
    clock.RunFrames(8);
    EXPECT_EQ(Text("return table.concat(shown, ',')"), "1,2,2,0,1,2,2,0");  // 0.75 1.5 2.25, then the loop restarts
}

TEST_F(TweenBindingTest, ValueTypesTweenThroughScriptGettersAndSetters) {
    state.DoString(R"(
        engine.Tweens.defaultEase = engine.Ease.Linear
        v2, v3, c = engine.Vector2(0, 8), engine.Vector3(1, 1, 1), engine.Color(0, 0, 0, 0)
        engine.Tweens.ToVector2(function() return v2 end, function(v) v2 = v end, engine.Vector2(4, 0), 1)
        engine.Tweens.ToVector3(function() return v3 end, function(v) v3 = v end, engine.Vector3(5, -3, 1), 1)
        engine.Tweens.ToColor(function() return c end, function(v) c = v end, engine.Color(1, 0.5, 0, 1), 1)
    )");
    clock.RunFrames(2);
    EXPECT_EQ(Text("return string.format('%g,%g %g,%g,%g %g,%g,%g,%g', v2.x, v2.y, v3.x, v3.y, v3.z, c.r, c.g, c.b, c.a)"),
              "1,6 2,0,1 0.25,0.125,0,0.25");
}

TEST_F(TweenBindingTest, ShortcutsTweenUiFieldsAndKillByTargetStopsThem) {
    state.DoString(R"(
        panel = engine.GameObject.Find("Panel")
        rect = panel.transform
        image = panel:GetComponent("Image")
        engine.Tweens.defaultEase = engine.Ease.Linear
        engine.TweenShortcuts.AnchorPos(rect, engine.Vector2(40, -8), 1)
        engine.TweenShortcuts.Scale(rect, 3, 1)
        engine.TweenShortcuts.Fade(image, 0, 1)
    )");
    clock.RunFrames(4);
    EXPECT_EQ(Text("return string.format('%g,%g %g %g', rect.anchoredPosition.x, rect.anchoredPosition.y, "
                   "rect.localScale.x, image.color.a)"),
              "20,-4 2 0.5");
    EXPECT_EQ(Eval("return engine.Tweens.Kill(rect)").AsNumber(), 2);
    clock.RunFrames(4);
    EXPECT_EQ(Text("return string.format('%g %g', rect.anchoredPosition.x, image.color.a)"), "20 0")
        << "the killed tweens stay where they were; the image's fade runs on";
}

TEST_F(TweenBindingTest, ARaisingCallbackReachesTheLogWithItsTracebackAndTweensRunOn) {
    state.DoString(R"(
        local function explode() error("tween callback failed") end
        a, b = 0, 0
        engine.Tweens.To(function() return a end, function(v) a = v end, 1, 0.25)
            :SetEase(engine.Ease.Linear):OnUpdate(explode)
        engine.Tweens.To(function() return b end, function(v) b = v end, 1, 0.25):SetEase(engine.Ease.Linear)
    )", "=tween_script");
    clock.RunFrames(2);
    EXPECT_EQ(Text("return a .. ' ' .. b"), "1 1");
    const auto entries = log.Find(engine::LogType::Exception, "tween callback failed");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_NE(entries[0].condition.find("tween_script:2"), std::string::npos) << entries[0].condition;
    EXPECT_NE(entries[0].stackTrace.find("stack traceback"), std::string::npos) << entries[0].stackTrace;
    EXPECT_NE(entries[0].stackTrace.find("tween_script:2: in function"), std::string::npos) << entries[0].stackTrace;
}

TEST_F(TweenBindingTest, ARunawayCallbackIsStoppedByTheCallBudgetAndTheTweenGoesOn) {
    if (!lua::testing::kPureScriptLoopsInterruptible) GTEST_SKIP() << "pure script loops cannot be stopped here";
    state.SetCallBudget(std::chrono::milliseconds(50));
    state.DoString(R"(
        value, spun = 0, false
        engine.Tweens.To(function() return value end, function(v) value = v end, 1, 0.25):SetEase(engine.Ease.Linear)
            :OnUpdate(function()
                if not spun then spun = true while true do end end
            end)
    )");
    clock.RunFrames(2);
    EXPECT_EQ(Eval("return value").AsNumber(), 1);
    const auto entries = log.Find(engine::LogType::Exception, "budget");
    ASSERT_EQ(entries.size(), 1u);
}

TEST_F(TweenBindingTest, ATargetDestroyedByAScriptEndsItsTweenWithoutCallbacks) {
    state.DoString(R"(
        calls = {}
        local go = engine.GameObject.Find("Panel")
        tween = engine.TweenShortcuts.LocalMove(go.transform, engine.Vector3(8, 0, 0), 1)
            :OnUpdate(function() calls[#calls + 1] = "update" end)
            :OnComplete(function() calls[#calls + 1] = "complete" end)
            :OnKill(function() calls[#calls + 1] = "kill" end)
    )");
    clock.RunFrame();
    state.DoString(R"(engine.Object.Destroy(engine.GameObject.Find("Panel")))");
    clock.RunFrames(10);
    EXPECT_EQ(Text("return table.concat(calls, ',')"), "update,update");
    EXPECT_EQ(Text("return tostring(tween.isActive)"), "false");
}

TEST_F(TweenBindingTest, ScriptCallbacksKillAndMakeTweensWhileTweensUpdate) {
    state.DoString(R"(
        log = {}
        local function track(name, duration)
            local v = 0
            return engine.Tweens.To(function() return v end,
                                    function(x) v = x; log[#log + 1] = name .. "=" .. x end, 1, duration)
                :SetEase(engine.Ease.Linear)
        end
        local second
        track("a", 0.25):OnUpdate(function() second:Kill() end):OnComplete(function() track("c", 0.125) end)
        second = track("b", 0.25)
    )");
    clock.RunFrames(3);
    EXPECT_EQ(Text("return table.concat(log, ' ')"), "a=0.5 a=1 c=1");
}

TEST_F(TweenBindingTest, BadArgumentsGiveAClearScriptError) {
    EXPECT_NE(lua::testing::ErrorOf(state, "engine.Tweens.To(function() return 0 end, function() end, 1, -1)")
                  .find("duration"),
              std::string::npos);
    EXPECT_NE(lua::testing::ErrorOf(state, "engine.Tweens.To(nil, nil, 1, 1):SetLoops(-3)").find("loops"),
              std::string::npos);
    EXPECT_NE(lua::testing::ErrorOf(state, "engine.Tweens.To(nil, nil, 1, 1):SetTarget(nil)").find("SetTarget"),
              std::string::npos);
}

TEST_F(TweenBindingTest, ASetterThatRaisesEndsItsTweenWithOneLogEntry) {
    state.DoString(R"(
        done = false
        engine.Tweens.To(function() return 0 end, function() error("no such field") end, 1, 1)
            :OnComplete(function() done = true end)
    )");
    clock.RunFrames(10);
    EXPECT_EQ(log.Find(engine::LogType::Exception, "no such field").size(), 1u);
    EXPECT_EQ(Text("return tostring(done)"), "false");
}

}  // namespace
