#include <gtest/gtest.h>
#include <lua.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "runtime/RoutineRunner.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

using lua::Value;
using lua::testing::ErrorOf;
using lua::testing::Eval;
using lua::testing::LogRecorder;

namespace {

struct Owner : engine::Behaviour {};

engine::Routine FrameAfterSeconds(double seconds, std::uint64_t& frame) {
    co_await engine::Seconds{seconds};
    frame = engine::Time::frameCount();
}

engine::Routine FrameAfterSteps(int steps, std::uint64_t& frame) {
    for (int i = 0; i < steps; ++i) co_await engine::NextFrame{};
    frame = engine::Time::frameCount();
}

class RoutineRunnerTest : public ::testing::Test {
protected:
    RoutineRunnerTest() {
        state.Start();
        state.DoString("log = {} function Record(tag) log[#log + 1] = tag .. '@' .. Frame() end");
        lua_State* L = state.L();
        lua_pushcfunction(L, [](lua_State* S) {
            lua_pushnumber(S, static_cast<lua_Number>(engine::Time::frameCount()));
            return 1;
        });
        lua_setglobal(L, "Frame");
    }
    std::string Log() { return Eval(state, "return table.concat(log, ' ')").AsString(); }

    LogRecorder recorder;
    engine::testing::World world;
    lua::State state;
    Owner& owner = world.Host().AddComponent<Owner>();
    std::unique_ptr<lua::RoutineRunner> runner = std::make_unique<lua::RoutineRunner>(state, owner);
};

TEST_F(RoutineRunnerTest, WaitsResumeInTheSameFrameAsTheEquivalentEngineRoutine) {
    struct Case {
        const char* wait;
        double seconds;
        int steps;
    } cases[] = {{"coroutine.wait(0.5)", 0.5, 0}, {"coroutine.wait(0)", 0, 0}, {"coroutine.step()", 0, 1},
                 {"coroutine.step(3)", 0, 3}};
    world.RunFrames(2);  // the clock is running
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        std::uint64_t expected = 0;
        owner.StartRoutine(c.steps ? FrameAfterSteps(c.steps, expected) : FrameAfterSeconds(c.seconds, expected));
        state.DoString(std::string("resumedAt = nil coroutine.start(function() ") + c.wait + " resumedAt = Frame() end)");
        ASSERT_TRUE(world.RunUntil([&] { return expected != 0; }, 200));
        EXPECT_EQ(Eval(state, "return resumedAt"), Value(expected));
    }
}

TEST_F(RoutineRunnerTest, WaitsFollowTheScriptedClock) {
    world.RunFrame();  // frame 1; then 1/60 s a frame
    state.DoString(R"(
        coroutine.start(function()
            Record('a') coroutine.wait(0.1) Record('b') coroutine.step(2) Record('c')
        end))");
    world.RunFrames(12);
    // 0.1 s is six frames of 1/60 s after frame 1; two more steps follow.
    EXPECT_EQ(Log(), "a@1 b@7 c@9");
}

TEST_F(RoutineRunnerTest, WwwPollsIsDoneOncePerFrame) {
    state.DoString(R"(
        request = { isDone = false }
        coroutine.start(function() Record('sent') coroutine.www(request) Record('done') end))");
    world.RunFrames(3);
    state.DoString("request.isDone = true");
    world.RunFrames(2);
    EXPECT_EQ(Log(), "sent@0 done@4");
}

TEST_F(RoutineRunnerTest, StopCancelsThePendingWait) {
    state.DoString("co = coroutine.start(function() coroutine.wait(0.05) Record('never') end)");
    EXPECT_EQ(runner->PendingCount(), 1u);
    state.DoString("coroutine.stop(co)");
    EXPECT_EQ(runner->PendingCount(), 0u);
    world.RunFrames(10);
    EXPECT_EQ(Log(), "");
}

TEST_F(RoutineRunnerTest, PendingWaitsEndSilentlyWhenTheRunnersBehaviourIsDestroyed) {
    state.DoString("coroutine.start(function() coroutine.step(2) Record('never') end)");
    world.engine().Destroy(owner);
    world.RunFrames(5);
    state.DoString("coroutine.start(function() coroutine.step(1) Record('never again') end)");
    world.RunFrames(3);
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(recorder.Find(engine::LogType::Exception).empty());
    EXPECT_TRUE(recorder.Find(engine::LogType::Error).empty());
}

TEST_F(RoutineRunnerTest, PendingWaitsEndWhenTheRunnerGoes) {
    state.DoString("coroutine.start(function() coroutine.step(1) Record('never') end)");
    runner.reset();
    world.RunFrames(3);
    EXPECT_EQ(Log(), "");
    EXPECT_NE(ErrorOf(state, "coroutine.start(function() coroutine.step(1) end)")
                  .find("coroutine.step: no routine runner is registered"),
              std::string::npos);
}

TEST_F(RoutineRunnerTest, AScriptErrorAfterAWaitIsLoggedWithItsTraceback) {
    state.DoString(R"(
        local function explode() error('after the wait') end
        coroutine.start(function() coroutine.step(1) explode() end))", "@Logic/Timer.lua");
    world.RunFrames(2);
    auto errors = recorder.Find(engine::LogType::Exception, "Logic/Timer.lua:2: after the wait");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].stackTrace.find("in function 'explode'"), std::string::npos) << errors[0].stackTrace;
}

TEST_F(RoutineRunnerTest, ARunawayCoroutineAfterAWaitIsInterruptedByTheCallBudget) {
    if (!lua::testing::kPureScriptLoopsInterruptible) GTEST_SKIP() << "pure script loops are not interruptible here";
    state.SetCallBudget(std::chrono::milliseconds(50));
    state.DoString("coroutine.start(function() coroutine.step(1) while true do end end)", "@Logic/Spin.lua");
    world.RunFrames(2);
    auto errors = recorder.Find(engine::LogType::Exception,
                                "the coroutine of the function defined at Logic/Spin.lua:1, resumed after its wait, "
                                "ran longer than its budget of 50 ms and was interrupted");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Eval(state, "return 'still working'"), Value("still working"));
}

TEST_F(RoutineRunnerTest, WaitsOutsideACoroutineAndErrorsBeforeTheFirstWaitReachTheCaller) {
    EXPECT_NE(ErrorOf(state, "coroutine.wait(1)").find("coroutine.wait must be called inside a coroutine"),
              std::string::npos);
    EXPECT_NE(ErrorOf(state, "coroutine.start(function() error('early') end)").find("early"), std::string::npos);
}

}  // namespace
