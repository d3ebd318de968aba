#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/testing/World.h"
#include "runtime/Looper.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

using lua::Value;
using lua::testing::Eval;
using lua::testing::LogRecorder;

namespace {

class LooperTest : public ::testing::Test {
protected:
    LooperTest() {
        state.Start();
        state.DoString(R"(
            log = {}
            function Record(tag) log[#log + 1] = tag .. '@' .. Frame end
            Frame = 0)");
    }
    // Adds the looper; its first Update runs in the next frame.
    lua::Looper& StartLooper() {
        auto& looper = world.Host().AddComponent<lua::Looper>();
        looper.SetState(state);
        return looper;
    }
    std::string Log() { return Eval(state, "return table.concat(log, ' ')").AsString(); }

    LogRecorder recorder;
    engine::testing::World world;
    lua::State state;
};

TEST_F(LooperTest, RaisesUpdateAndLateUpdateEveryFrameWithTheFrameTimes) {
    state.DoString(R"(
        times = {}
        local Clock = { name = 'clock' }
        function Clock:OnUpdate(dt, udt)
            Frame = Frame + 1
            times[#times + 1] = string.format('%s %.4f %.4f', self.name, dt, udt)
            Record('update')
        end
        UpdateBeat:Add(Clock.OnUpdate, Clock)
        LateUpdateBeat:Add(function() Record('late') end))");
    StartLooper();
    world.RunFrames(3);
    EXPECT_EQ(Log(), "update@1 late@1 update@2 late@2 update@3 late@3");
    // The first frame has no elapsed time; the scripted clock then steps 1/60 s.
    EXPECT_EQ(Eval(state, "return table.concat(times, ',')"),
              Value("clock 0.0000 0.0000,clock 0.0167 0.0167,clock 0.0167 0.0167"));
}

TEST_F(LooperTest, ListenersAddedOrRemovedDuringDispatchTakeEffectSafely) {
    state.DoString(R"(
        function Late() Record('late') end
        function Second() Record('second') end
        function First()
            Frame = Frame + 1
            Record('first')
            if Frame == 1 then
                UpdateBeat:Remove(Second)          -- not called in this round any more
                UpdateBeat:Add(Late)               -- first called next round
                UpdateBeat:Add(First)              -- already there: ignored
            elseif Frame == 2 then
                UpdateBeat:Remove(First)           -- removing itself while running
            end
        end
        UpdateBeat:Add(First)
        UpdateBeat:Add(Second))");
    StartLooper();
    world.RunFrames(3);
    EXPECT_EQ(Log(), "first@1 first@2 late@2 late@2");
    EXPECT_EQ(Eval(state, "return UpdateBeat:Count()").AsInteger(), 1);
}

TEST_F(LooperTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
    state.DoString(R"(
        local function broken() error('listener broke') end
        UpdateBeat:Add(function() Frame = Frame + 1 end)
        UpdateBeat:Add(broken)
        UpdateBeat:Add(function() Record('after') end))", "@Logic/Beats.lua");
    StartLooper();
    world.RunFrames(2);
    EXPECT_EQ(Log(), "after@1 after@2");
    auto errors = recorder.Find(engine::LogType::Exception, "listener broke");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].condition.find("UpdateBeat: Logic/Beats.lua:2: listener broke"), std::string::npos);
    EXPECT_NE(errors[0].stackTrace.find("Logic/Beats.lua:2: in function"), std::string::npos) << errors[0].stackTrace;
}

TEST_F(LooperTest, DoesNothingOnceTheStateIsClosed) {
    state.DoString("UpdateBeat:Add(function() Frame = Frame + 1 end)");
    auto& looper = StartLooper();
    world.RunFrame();
    EXPECT_TRUE(looper.HasState());
    state.Close();
    EXPECT_FALSE(looper.HasState());
    world.RunFrames(2);
    EXPECT_TRUE(recorder.Find(engine::LogType::Exception).empty());
}

TEST(Looper, NeedsAStartedState) {
    LogRecorder recorder;
    engine::testing::World world;
    lua::State state;
    auto& looper = world.Host().AddComponent<lua::Looper>();
    looper.SetState(state);
    EXPECT_FALSE(looper.HasState());
    EXPECT_EQ(recorder.Find(engine::LogType::Error, "was it started?").size(), 1u);
}

}  // namespace
