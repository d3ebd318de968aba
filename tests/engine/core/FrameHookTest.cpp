#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameHook.h"
#include "engine/testing/World.h"

using engine::FrameHook;
using engine::FramePhase;
using engine::testing::World;
using Log = std::vector<std::string>;

namespace {

struct Probe : engine::Behaviour {
    Log& log;
    explicit Probe(Log& l) : log(l) {}
    void Update() override { log.push_back("behaviour.Update"); }
    void LateUpdate() override { log.push_back("behaviour.LateUpdate"); }
};

engine::Routine AtEndOfFrame(Log& log) {
    while (true) {
        co_await engine::EndOfFrame{};
        log.push_back("routine.EndOfFrame");
    }
}

}  // namespace

TEST(FrameHook, PhasesRunInFrameOrderAfterTheEnginesOwnWork) {
    World world;
    Log log;
    auto& probe = world.Host().AddComponent<Probe>(log);
    probe.StartRoutine(AtEndOfFrame(log));
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::EndOfFrame, "EndOfFrame"}, {FramePhase::Render, "Render"}, {FramePhase::LateUpdate, "LateUpdate"},
        {FramePhase::Update, "Update"},         {FramePhase::Input, "Input"},   {FramePhase::Poll, "Poll"},
        {FramePhase::Messages, "Messages"},
    };
    std::vector<FrameHook> hooks;
    for (auto [phase, name] : phases)
        hooks.push_back(world.engine().AddFrameHook(phase, [&log, name = std::string(name)] { log.push_back(name); }));
    world.engine().Post([&] { log.push_back("posted"); });
    world.RunFrame();
    EXPECT_EQ(log, (Log{"posted", "Messages", "Poll", "Input", "behaviour.Update", "Update", "behaviour.LateUpdate",
                        "LateUpdate", "Render", "routine.EndOfFrame", "EndOfFrame"}));
}

TEST(FrameHook, RemovedWhenItsGuardLetsGo) {
    struct Case {
        const char* name;
        std::function<void(std::optional<FrameHook>&)> release;
    };
    const Case cases[] = {
        {"Remove", [](std::optional<FrameHook>& h) { h->Remove(); }},
        {"AssignedAnEmptyGuard", [](std::optional<FrameHook>& h) { *h = FrameHook(); }},
        {"MovedIntoAGuardThatGoes", [](std::optional<FrameHook>& h) { FrameHook other(std::move(*h)); }},
        {"Destroyed", [](std::optional<FrameHook>& h) { h.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        int runs = 0;
        std::optional<FrameHook> hook = world.engine().AddFrameHook(FramePhase::Update, [&] { ++runs; });
        EXPECT_TRUE(hook->IsActive());
        world.RunFrame();
        c.release(hook);
        EXPECT_FALSE(hook && hook->IsActive());
        world.RunFrames(2);
        EXPECT_EQ(runs, 1);
    }
}

TEST(FrameHook, MovingTheGuardKeepsTheHook) {
    World world;
    int runs = 0;
    FrameHook moved;
    {
        FrameHook original = world.engine().AddFrameHook(FramePhase::Poll, [&] { ++runs; });
        moved = std::move(original);
        EXPECT_FALSE(original.IsActive());
    }
    EXPECT_TRUE(moved.IsActive());
    world.RunFrames(2);
    EXPECT_EQ(runs, 2);
}

TEST(FrameHook, HookThatRemovesItselfRunsOnceAndTheOthersGoOn) {
    World world;
    Log log;
    FrameHook self;
    self = world.engine().AddFrameHook(FramePhase::Update, [&] {
        log.push_back("self");
        self.Remove();
        log.push_back("self still running");
    });
    const auto after = world.engine().AddFrameHook(FramePhase::Update, [&] { log.push_back("after"); });
    world.RunFrames(2);
    EXPECT_EQ(log, (Log{"self", "self still running", "after", "after"}));
}

TEST(FrameHook, HookRemovedByAnEarlierOneInTheSamePhaseDoesNotRun) {
    World world;
    Log log;
    FrameHook second;
    const auto first = world.engine().AddFrameHook(FramePhase::LateUpdate, [&] {
        log.push_back("first");
        second.Remove();
    });
    second = world.engine().AddFrameHook(FramePhase::LateUpdate, [&] { log.push_back("second"); });
    world.RunFrames(2);
    EXPECT_EQ(log, (Log{"first", "first"}));
}

TEST(FrameHook, HookAddedDuringItsPhaseFirstRunsNextFrame) {
    World world;
    Log log;
    FrameHook added;
    const auto adder = world.engine().AddFrameHook(FramePhase::Render, [&] {
        if (!added.IsActive())
            added = world.engine().AddFrameHook(FramePhase::Render,
                                                [&] { log.push_back("added@" + std::to_string(engine::Time::frameCount())); });
    });
    world.RunFrames(3);
    EXPECT_EQ(log, (Log{"added@2", "added@3"}));
}

TEST(FrameHook, ExceptionGoesToTheLogAndTheOtherHooksRun) {
    World world;
    std::vector<engine::LogEntry> entries;
    engine::ScopedLogListener listen([&](const engine::LogEntry& e) { entries.push_back(e); });
    engine::Debug::SetEcho(false);
    int later = 0;
    const auto failing = world.engine().AddFrameHook(FramePhase::Poll, [] { throw std::runtime_error("hook failed"); });
    const auto counting = world.engine().AddFrameHook(FramePhase::Poll, [&] { ++later; });
    world.RunFrames(2);
    engine::Debug::SetEcho(true);
    EXPECT_EQ(later, 2);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].condition, "hook failed");
}

TEST(FrameHook, GuardOutlivingItsEngineIsHarmless) {
    FrameHook hook;
    {
        World world;
        hook = world.engine().AddFrameHook(FramePhase::Update, [] {});
    }
    EXPECT_FALSE(hook.IsActive());
    hook.Remove();
}
