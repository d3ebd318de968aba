// The time budget of host-initiated calls and interrupt requests (lua::State::SetCallBudget,
// RequestInterrupt), watched by detail::CallWatch.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Binder.h"
#include "runtime/Function.h"
#include "runtime/ScriptError.h"
#include "runtime/State.h"
#include "runtime/detail/CallWatch.h"
#include "tests/runtime/LuaTestSupport.h"

using lua::ScriptError;
using lua::Value;
using lua::testing::Eval;
using lua::testing::kPureScriptLoopsInterruptible;
using lua::testing::LogRecorder;
using namespace std::chrono_literals;

namespace {

struct Probe {};

class CallWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        lua::Binder(state)
            .Class<Probe>("Probe")
            .StaticMethod("Started", [this] { started = true; })
            // Allocates on purpose: ThreadSanitizer delivers the profiler's tick only inside intercepted
            // functions such as the allocator (see kPureScriptLoopsInterruptible).
            .StaticMethod("Touch", [this] { text = std::string(64, 'x') + std::to_string(++touches); })
            .StaticMethod("CallBack", [](lua::Function f) { f.Call(); })
            .StaticMethod("Swallow",
                          [](lua::Function f) {
                              try {
                                  f.Call();
                              } catch (const ScriptError&) {
                                  // the host's code goes on; the script must not
                              }
                          })
            .StaticMethod("RunOther", [this](const std::string& code) { return Eval(other, code); });
        lua::Binder(other).Class<Probe>("Probe").StaticMethod(
            "Touch", [this] { text = std::string(64, 'x') + std::to_string(++touches); });
    }

    // Runs `call`, which must fail as interrupted; returns the message and checks that the state goes on.
    std::string InterruptedMessage(const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "the call was not interrupted";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.kind(), ScriptError::Kind::Interrupted);
            EXPECT_TRUE(e.IsInterruption());
            EXPECT_FALSE(e.IsScriptFailure());
            EXPECT_EQ(lua_gettop(state.L()), 0);
            EXPECT_EQ(Eval(state, "return 1 + 1").AsInteger(), 2);  // the next call works
            return e.message();
        }
        return {};
    }

    LogRecorder log;
    lua::State state;
    lua::State other;
    std::atomic<bool> started{false};
    int touches = 0;
    std::string text;
};

TEST_F(CallWatchTest, ARunawayCallIsInterruptedWithAMessageNamingIt) {
    state.SetCallBudget(50ms);
    EXPECT_EQ(state.CallBudget(), 50ms);
    state.DoString(R"(
        Game = {}
        function Game.Spin() while true do end end
        function Game.Count() local x = 0 while true do x = x + 1 end end
        function Game.Touch() while true do Probe.Touch() end end
        function Game.Catch() while true do pcall(function() while true do end end) end end
        function Game.CatchTouching() while true do pcall(Game.Touch) end end
        function Game.Handle()
            while true do xpcall(function() while true do end end, function(e) return e end) end
        end
        function Game.Resume()
            while true do coroutine.resume(coroutine.create(function() while true do end end)) end
        end
        function Game.Wrap() coroutine.wrap(function() while true do end end)() end
        function Game.Allocate() local t = {} while true do t[#t % 100 + 1] = {} end end
        function Game.Nested() Probe.CallBack(function() while true do end end) end
        function Game.Swallowed() Probe.Swallow(function() while true do Probe.Touch() end end) return 'went on' end
        anonymous = function() while true do end end)",
                   "@Logic/Loops.lua");
    const std::string over = " ran longer than its budget of 50 ms and was interrupted";
    struct Case {
        const char* name;
        bool pureScript;  // no call into the host inside the loop
    } cases[] = {
        {"Game.Spin", true},           {"Game.Count", true},  {"Game.Touch", false},     {"Game.Catch", true},
        {"Game.CatchTouching", false}, {"Game.Handle", true}, {"Game.Resume", true},     {"Game.Wrap", true},
        {"Game.Allocate", true},       {"Game.Nested", true}, {"Game.Swallowed", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pureScript && !kPureScriptLoopsInterruptible) continue;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(InterruptedMessage([&] { state.CallFunction(c.name); }),
                  "the call of '" + std::string(c.name) + "'" + over);
        EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);  // never before its budget
    }
    if (!kPureScriptLoopsInterruptible) return;
    EXPECT_EQ(InterruptedMessage([&] { state.DoString("while true do end", "=spin"); }),
              "the call of 'spin'" + over);
    EXPECT_EQ(InterruptedMessage([&] { state.GetFunction("Game.Spin")->Call(); }),
              "the call of 'Game.Spin'" + over);
    EXPECT_EQ(InterruptedMessage([&] { state.GetFunction("anonymous")->Call(); }),
              "the call of 'anonymous'" + over);
    auto unnamed = state.DoString("return anonymous").at(0).AsFunction();
    EXPECT_EQ(InterruptedMessage([&] { unnamed.Call(); }),
              "the call of the function defined at Logic/Loops.lua:18" + over);
}

TEST_F(CallWatchTest, CallsWithinTheirBudgetAreLeftAlone) {
    state.SetCallBudget(10s);
    state.DoString("function Sum(n) local s = 0 for i = 1, n do s = s + i end return s end");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(state.CallFunction("Sum", {1000})->at(0).AsInteger(), 500500);
    state.SetCallBudget(0s);  // off again
    EXPECT_EQ(state.CallBudget(), 0s);
    EXPECT_EQ(state.CallFunction("Sum", {10})->at(0).AsInteger(), 55);
}

TEST_F(CallWatchTest, RequestInterruptFromAnotherThreadStopsTheRunningCall) {
    state.SetInterruptible(true);
    EXPECT_TRUE(state.IsInterruptible());
    state.DoString(R"(
        function Spin() Probe.Started() while true do end end
        function SpinTouching() Probe.Started() while true do Probe.Touch() end end)");
    for (const char* name : {"Spin", "SpinTouching"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "Spin" && !kPureScriptLoopsInterruptible) continue;
        started = false;
        std::thread requester([&] {
            while (!started) std::this_thread::yield();
            state.RequestInterrupt();
        });
        std::string message;
        try {
            state.CallFunction(name);
            ADD_FAILURE() << "not interrupted";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.kind(), ScriptError::Kind::Interrupted);
            message = e.message();
        }
        requester.join();
        EXPECT_EQ(message, "the call of '" + std::string(name) + "' was interrupted on request");
        EXPECT_TRUE(state.IsInterruptRequested());
        state.ClearInterrupt();
        EXPECT_EQ(Eval(state, "return 'again'"), Value("again"));
    }
}

TEST_F(CallWatchTest, AnInterruptRequestRefusesEveryLaterCallUntilCleared) {
    state.DoString("function F() return 1 end");
    auto f = state.GetFunction("F");
    state.RequestInterrupt();  // no interrupt support needed to refuse
    const std::string refused = " was refused: an interrupt was requested and has not been cleared";
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {"CallFunction", [&] { state.CallFunction("F"); }, "the call of 'F'" + refused},
        {"DoString", [&] { state.DoString("return 1", "@Logic/Main.lua"); },
         "the call of 'Logic/Main.lua'" + refused},
        {"GetFunction", [&] { state.GetFunction("F"); }, "the call of 'F'" + refused},
        {"Function::Call", [&] { f->Call(); }, "the call of 'F'" + refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "not refused";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.kind(), ScriptError::Kind::Interrupted);
            EXPECT_EQ(e.message(), c.message);
        }
    }
    state.ClearInterrupt();
    EXPECT_FALSE(state.IsInterruptRequested());
    EXPECT_EQ(f->Call().at(0).AsInteger(), 1);
}

TEST_F(CallWatchTest, AnInterruptRequestedDuringACallStopsItAtItsNextNestedCall) {
    state.DoString("function Outer() Probe.Request() Probe.CallBack(function() end) return 'went on' end");
    lua::Binder(state).Class<Probe>("Probe").StaticMethod("Request", [this] { state.RequestInterrupt(); });
    EXPECT_EQ(InterruptedMessage([&] {
                  try {
                      state.CallFunction("Outer");
                  } catch (...) {
                      state.ClearInterrupt();
                      throw;
                  }
              }),
              "the call of 'Outer' was interrupted on request");
}

TEST_F(CallWatchTest, StatesTakeTheWatchInTurnAndOneInsideAnothersCallRunsUnwatched) {
    state.SetCallBudget(50ms);
    other.SetCallBudget(50ms);
    const std::string over = " ran longer than its budget of 50 ms and was interrupted";
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(InterruptedMessage([&] { state.DoString("while true do Probe.Touch() end", "=first"); }),
                  "the call of 'first'" + over);
        try {
            other.DoString("while true do Probe.Touch() end", "=second");
            ADD_FAILURE();
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.message(), "the call of 'second'" + over);
        }
    }
    // While `state` is inside a call it keeps the watch; `other` runs its call without one and says so.
    EXPECT_EQ(Eval(state, "return Probe.RunOther('return 40 + 2')").AsInteger(), 42);
    EXPECT_EQ(log.Find(engine::LogType::Warning, "another Lua state holds the call watch").size(), 1u);
}

TEST(CallWatch, DurationsReadAsSecondsOrMilliseconds) {
    struct Case {
        std::chrono::nanoseconds duration;
        const char* text;
    } cases[] = {{5s, "5 s"}, {1500ms, "1.5 s"}, {250ms, "250 ms"}, {100us, "0.1 ms"}, {90s, "90 s"}};
    for (const auto& c : cases) EXPECT_EQ(lua::detail::CallWatch::DurationText(c.duration), c.text);
}

}  // namespace
