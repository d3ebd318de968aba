/*
 * Checks how coroutines started on a behaviour are resumed, awaited, cancelled and how they fail.
 * StartRoutine runs a body up to its first suspension, and later frames resume it when what it
 * awaits is ready. The sample routines write tagged frame numbers to a log, and a marker object in
 * their bodies logs its destruction, so the order of resumption and cleanup can be compared
 * exactly. Many tests run one frame first, so that frame numbers start at 1. Log and flag
 * references are kept inside the suspended coroutine, so what they refer to must outlive it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/testing/World.h"

using engine::Routine;
using engine::testing::World;
using Log = std::vector<std::string>;

namespace {

struct Owner : engine::Behaviour {};

// Appends "<tag>@<frame>" to the log; records its own destruction so cancellation is visible.
struct Mark {
    Log& log;
    std::string tag;
    // Runs when the body ends, when an exception unwinds it and when a suspended routine is
    // cancelled, so one line in the log covers all three.
    ~Mark() { log.push_back(tag + ".destroyed"); }
};

// Reads the frame count when called, so the number tells when the routine reached that line, not
// when it was started.
std::string At(const std::string& tag) { return tag + "@" + std::to_string(engine::Time::frameCount()); }

Routine WaitNextFrame(Log& log) {
    Mark m{log, "r"};
    log.push_back(At("start"));
    co_await engine::NextFrame{};
    log.push_back(At("after"));
}

Routine WaitEndOfFrame(Log& log) {
    log.push_back(At("start"));
    co_await engine::EndOfFrame{};
    log.push_back(At("end"));
    co_await engine::EndOfFrame{};
    log.push_back(At("end"));
}

Routine WaitSeconds(Log& log, double s) {
    co_await engine::Seconds{s};
    log.push_back(At("game"));
}

Routine WaitRealSeconds(Log& log, double s) {
    co_await engine::RealSeconds{s};
    log.push_back(At("real"));
}

Routine Child(Log& log) {
    Mark m{log, "child"};
    log.push_back(At("child.start"));
    // Two waits put the end two frames after the start: started at frame 1, it ends at frame 3.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    log.push_back(At("child.end"));
}

Routine Parent(Log& log) {
    Mark m{log, "parent"};
    // The child is not started on an owner of its own; it belongs to this await, so stopping the
    // parent stops it as well.
    co_await Child(log);
    log.push_back(At("parent.resumed"));
}

// Derives from nothing: having a keepWaiting() that returns bool is enough to be awaited. `checks`
// counts how often the engine asks.
struct Flag {
    bool waiting = true;
    int checks = 0;
    bool keepWaiting() {
        ++checks;
        return waiting;
    }
};

Routine WaitFlag(Log& log, Flag& flag) {
    co_await flag;
    log.push_back(At("flag"));
}

Routine Forever(Log& log) {
    Mark m{log, "forever"};
    while (true) co_await engine::NextFrame{};
}

Routine Throws(Log& log) {
    // Destroyed by the unwinding, so "thrower.destroyed" is logged before anyone catches the
    // exception.
    Mark m{log, "thrower"};
    co_await engine::NextFrame{};
    throw std::runtime_error("routine failed");
}

}  // namespace

TEST(Routine, FirstStepRunsAtOnceThenNextFrame) {
    Log log;
    World world;
    auto& owner = world.Host().AddComponent<Owner>();
    world.RunFrame();  // frame 1
    // The first step runs inside StartRoutine, so "start@1" is there before the next frame.
    auto ref = owner.StartRoutine(WaitNextFrame(log));
    EXPECT_EQ(log, (Log{"start@1"}));
    EXPECT_FALSE(ref.IsDone());
    world.RunFrame();
    EXPECT_EQ(log, (Log{"start@1", "after@2", "r.destroyed"}));
    EXPECT_TRUE(ref.IsDone());
}

TEST(Routine, EndOfFrameResumesInTheSameFrameThenEachFrame) {
    Log log;
    World world;
    auto& owner = world.Host().AddComponent<Owner>();
    world.RunFrame();
    // Started after frame 1 has ended, so the nearest end of frame is that of frame 2, and the
    // second wait takes it to frame 3.
    owner.StartRoutine(WaitEndOfFrame(log));
    world.RunFrames(2);
    EXPECT_EQ(log, (Log{"start@1", "end@2", "end@3"}));
}

TEST(Routine, GameSecondsFollowTimeScaleRealSecondsDoNot) {
    Log log;
    World world;
    engine::Application::SetTargetFrameRate(10);  // 0.1 s a frame
    auto& owner = world.Host().AddComponent<Owner>();
    world.RunFrame();  // frame 1 at t = 0
    world.engine().time().timeScale = 0.5;
    owner.StartRoutine(WaitSeconds(log, 0.5));
    owner.StartRoutine(WaitRealSeconds(log, 0.5));
    // Covers frames 2 to 13, two more than the slower wait needs, so a second resumption would
    // show up as an extra entry.
    world.RunFrames(12);
    // Real time passes 0.1 a frame: 0.5 s at frame 6. Game time passes 0.05 a frame: 0.5 at frame 11.
    EXPECT_EQ(log, (Log{"real@6", "game@11"}));
}

TEST(Routine, NestedRoutineRunsToCompletionBeforeParentResumes) {
    Log log;
    World world;
    auto& owner = world.Host().AddComponent<Owner>();
    world.RunFrame();
    owner.StartRoutine(Parent(log));
    world.RunFrames(4);
    // The child ends in frame 3 and the parent goes on in frame 4: returning from a nested routine
    // that had to wait takes one more frame.
    EXPECT_EQ(log, (Log{"child.start@1", "child.end@3", "child.destroyed", "parent.resumed@4", "parent.destroyed"}));
}

TEST(Routine, WaitsOnRoutineRefWithoutOwningIt) {
    Log log;
    World world;
    auto& owner = world.Host().AddComponent<Owner>();
    world.RunFrame();
    auto child = owner.StartRoutine(Child(log));
    // The log and the ref are parameters because a coroutine keeps its parameters in its own
    // frame, whereas captures stay in the lambda object.
    auto waiter = [](Log& log, engine::RoutineRef ref) -> Routine {
        co_await ref;
        log.push_back(At("waiter"));
    };
    owner.StartRoutine(waiter(log, child));
    world.RunFrames(4);
    // The waiter was started after the child, so it sees the child finish in the same pass.
    EXPECT_EQ(log, (Log{"child.start@1", "child.end@3", "child.destroyed", "waiter@3"}));
}

TEST(Routine, KeepWaitingObjectCheckedOncePerFrame) {
    Log log;
    Flag flag;
    World world;
    auto& owner = world.Host().AddComponent<Owner>();
    world.RunFrame();
    owner.StartRoutine(WaitFlag(log, flag));
    // The first check is made at the co_await itself, inside StartRoutine.
    EXPECT_EQ(flag.checks, 1);
    world.RunFrames(3);
    // One check at the start plus one in each of three frames makes 4. The check that finds the
    // flag cleared is the fifth, in frame 5.
    EXPECT_EQ(flag.checks, 4);
    flag.waiting = false;
    world.RunFrame();
    EXPECT_EQ(log, (Log{"flag@5"}));
    EXPECT_EQ(flag.checks, 5);
}

TEST(Routine, CancellationRunsDestructors) {
    struct Case {
        const char* name;
        // Has to leave the routine cancelled by the time it returns. Destroying the owner is
        // deferred, so that case runs a frame itself; the others take effect at once.
        std::function<void(World&, Owner&, engine::RoutineRef&)> cancel;
    };
    const Case cases[] = {
        {"StopRoutine", [](World&, Owner& o, engine::RoutineRef& r) { o.StopRoutine(r); }},
        {"StopAllRoutines", [](World&, Owner& o, engine::RoutineRef&) { o.StopAllRoutines(); }},
        {"DestroyOwner", [](World& w, Owner& o, engine::RoutineRef&) { w.engine().Destroy(o); w.RunFrame(); }},
        {"DeactivateObject", [](World&, Owner& o, engine::RoutineRef&) { o.gameObject().SetActive(false); }},
        {"EngineShutdown", [](World& w, Owner&, engine::RoutineRef&) { w.Shutdown(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& owner = world.Host().AddComponent<Owner>();
        Log log;
        auto ref = owner.StartRoutine(Forever(log));
        // Gets the routine past its first wait, so that it is cancelled while suspended inside the
        // loop.
        world.RunFrames(2);
        EXPECT_TRUE(log.empty());
        c.cancel(world, owner, ref);
        EXPECT_EQ(log, (Log{"forever.destroyed"}));
        // The ref still answers after its owner, or even the whole engine, has been shut down.
        EXPECT_TRUE(ref.IsDone());
    }
}

TEST(Routine, StoppingParentStopsNestedChild) {
    Log log;
    World world;
    auto& owner = world.Host().AddComponent<Owner>();
    world.RunFrame();
    auto ref = owner.StartRoutine(Parent(log));
    owner.StopRoutine(ref);
    // The parent's locals go first, then the child that was suspended beneath it.
    EXPECT_EQ(log, (Log{"child.start@1", "parent.destroyed", "child.destroyed"}));
    // A child left alive would log "child.end" in frame 3, which these frames include.
    world.RunFrames(3);
    EXPECT_EQ(log.size(), 3u);
}

TEST(Routine, ExceptionEndsRoutineAndIsLogged) {
    Log log;
    World world;
    auto& owner = world.Host().AddComponent<Owner>();
    std::vector<engine::LogEntry> entries;
    engine::ScopedLogListener listen([&](const engine::LogEntry& e) { entries.push_back(e); });
    engine::Debug::SetEcho(false);
    auto ref = owner.StartRoutine(Throws(log));
    // The routine throws in frame 1. The second frame shows that it is not resumed again and that
    // the failure is logged once.
    world.RunFrames(2);
    // Comes before the ASSERT below, which would otherwise leave echo off when it fails.
    engine::Debug::SetEcho(true);
    EXPECT_TRUE(ref.IsDone());
    EXPECT_EQ(log, (Log{"thrower.destroyed"}));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Exception);
    EXPECT_EQ(entries[0].condition, "routine failed");
}

TEST(Routine, RoutineStoppingItselfEndsAtItsNextSuspension) {
    Log log;
    World world;
    auto& owner = world.Host().AddComponent<Owner>();
    engine::RoutineRef self;
    // `self` is taken by reference because it is assigned only when StartRoutine returns, after
    // the body's first step has run.
    auto body = [](Log& log, Owner& owner, engine::RoutineRef& self) -> Routine {
        Mark m{log, "self"};
        // Needed before StopRoutine: until this first suspension `self` is still the empty ref.
        co_await engine::NextFrame{};
        // A coroutine cannot be destroyed while it is running, so the stop takes effect at the
        // next co_await and the line after this one still runs.
        owner.StopRoutine(self);
        log.push_back("still running");
        co_await engine::NextFrame{};
        log.push_back("never");
    };
    self = owner.StartRoutine(body(log, owner, self));
    world.RunFrames(3);
    EXPECT_EQ(log, (Log{"still running", "self.destroyed"}));
}

TEST(Routine, WaitsForAnAsyncOperationToFinish) {
    struct Operation : engine::AsyncOperation {
        bool done = false;
        // Polled by the engine; nothing notifies the waiter. Set to true after frame 4, it lets
        // the routine go on in frame 5.
        bool isDone() const override { return done; }
    };
    Log log;
    World world;
    auto& owner = world.Host().AddComponent<Owner>();
    Operation op;
    auto waiter = [](Log& log, Operation& op) -> Routine {
        co_await op;
        log.push_back(At("loaded"));
    };
    world.RunFrame();
    owner.StartRoutine(waiter(log, op));
    world.RunFrames(3);
    EXPECT_TRUE(log.empty());
    op.done = true;
    world.RunFrame();
    EXPECT_EQ(log, (Log{"loaded@5"}));
}

TEST(Routine, StartedDuringTheEndOfFrameItWaitsForTheNextFramesEnd) {
    // Started from a routine resumed at the end of the frame, and from an end-of-frame hook: each
    // first resumes at the end of the next frame, not in the phase that started it.
    Log log;
    World world;
    auto& owner = world.Host().AddComponent<Owner>();
    // The tag is taken by value, so the string lives in the coroutine's frame while it is
    // suspended.
    auto late = [](Log& log, std::string tag) -> Routine {
        co_await engine::EndOfFrame{};
        log.push_back(At(tag));
    };
    // Captures `late` by reference, which holds because both lambdas live to the end of the test.
    auto starter = [&late](Log& log, Owner& owner) -> Routine {
        co_await engine::EndOfFrame{};
        owner.StartRoutine(late(log, "fromRoutine"));
    };
    owner.StartRoutine(starter(log, owner));
    const auto hook = world.engine().AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
        // Limits the hook to one start; without the check frame 2 would start another routine,
        // logging a further entry in frame 3.
        if (engine::Time::frameCount() == 1) owner.StartRoutine(late(log, "fromHook"));
    });
    world.RunFrames(3);
    // Both were started at the end of frame 1. An entry "@1" would mean that the phase also
    // resumed routines added while it was running.
    EXPECT_EQ(log, (Log{"fromRoutine@2", "fromHook@2"}));
}

TEST(Routine, StoppingOneOwnersRoutinesLeavesTheOthers) {
    Log log;
    World world;
    auto& first = world.Host().AddComponent<Owner>();
    auto& second = world.engine().CreateGameObject("Second").AddComponent<Owner>();
    // Many short routines come and go before the long ones, so the owners' lists are pruned on the way.
    for (int i = 0; i < 40; ++i) {
        // Each of these ends in the RunFrame below, so an owner has at most one of them running at
        // a time.
        first.StartRoutine(WaitNextFrame(log));
        second.StartRoutine(WaitNextFrame(log));
        world.RunFrame();
    }
    // Drops the entries of the short routines so that only the long ones are compared.
    log.clear();
    auto a = first.StartRoutine(Forever(log));
    auto b = second.StartRoutine(Forever(log));
    // Destroys the component alone, not its object.
    world.engine().Destroy(first);
    world.RunFrame();
    EXPECT_TRUE(a.IsDone());
    EXPECT_FALSE(b.IsDone());
    EXPECT_EQ(log, (Log{"forever.destroyed"}));
    // The one left is the routine of `second`.
    EXPECT_EQ(world.engine().routines().ActiveCount(), 1u);
    second.StopAllRoutines();
    EXPECT_TRUE(b.IsDone());
}

namespace {

Routine ThrowsAtOnce() {
    throw std::runtime_error("failed in its first step");
    // Never reached, but its presence makes this function a coroutine. Without it the throw would
    // leave the call itself, before there was a Routine to await.
    co_return;
}

// Awaits `child` and records how it ended: "ok", or the text of what it threw.
Routine Awaits(Log& log, Routine child, bool rethrow) {
    Mark m{log, "awaiter"};
    try {
        // Awaiting takes the child over, hence the move.
        co_await std::move(child);
        log.push_back(At("ok"));
    } catch (const std::exception& e) {
        log.push_back(At(std::string("caught:") + e.what()));
        // Passes the exception on to the next awaiter, or to the engine log if there is none.
        if (rethrow) throw;
    }
}

// Waits once, then breaks at the next frame's check.
struct ThrowingWait {
    int checks = 0;
    bool keepWaiting() {
        // True on the first check, at the co_await, so the routine suspends; the next check, one
        // frame later, throws.
        if (checks++ == 0) return true;
        throw std::runtime_error("the wait broke");
    }
};

}  // namespace

// What an awaited routine throws reaches its awaiter at the co_await, however it ends: after a wait,
// in its first step, or through a RoutineRef. Only what nobody takes goes to the engine log, once.
TEST(Routine, AwaitedRoutinesExceptionReachesItsAwaiter) {
    struct Case {
        const char* what;
        // Builds the routine around the log of the current run, so that the cases share nothing.
        std::function<Routine(Log&)> make;
        // Each level that had to wait adds a frame. With two levels the inner routine throws in
        // frame 2, its awaiter catches in frame 3 and the outer one in frame 4. A throw in the
        // first step is caught in frame 1, since nothing was suspended.
        Log log;
        std::vector<std::string> logged;  // the engine log's exception entries
    };
    const std::vector<Case> cases = {
        {"after a wait, caught", [](Log& log) { return Awaits(log, Throws(log), false); },
         {"thrower.destroyed", "caught:routine failed@3", "awaiter.destroyed"}, {}},
        {"in the first step, caught", [](Log& log) { return Awaits(log, ThrowsAtOnce(), false); },
         {"caught:failed in its first step@1", "awaiter.destroyed"}, {}},
        {"after a wait, not caught", [](Log& log) { return Awaits(log, Throws(log), true); },
         {"thrower.destroyed", "caught:routine failed@3", "awaiter.destroyed"}, {"routine failed"}},
        {"two levels", [](Log& log) { return Awaits(log, Awaits(log, Throws(log), true), false); },
         {"thrower.destroyed", "caught:routine failed@3", "awaiter.destroyed", "caught:routine failed@4",
          "awaiter.destroyed"},
         {}},
        {"a throwing keepWaiting",
         [](Log& log) {
             // The lambda object is a temporary that is gone before the coroutine resumes. It
             // captures nothing and gets the log as a parameter, so nothing dangles.
             return [](Log& log) -> Routine {
                 try {
                     ThrowingWait wait;
                     co_await wait;
                 } catch (const std::exception& e) {
                     log.push_back(At(std::string("caught:") + e.what()));
                 }
             }(log);
         },
         {"caught:the wait broke@2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        World world;
        auto& owner = world.Host().AddComponent<Owner>();
        std::vector<std::string> logged;
        engine::ScopedLogListener listen([&](const engine::LogEntry& e) {
            // Keeps exceptions only, so other log entries cannot disturb the comparison.
            if (e.type == engine::LogType::Exception) logged.push_back(e.condition);
        });
        engine::Debug::SetEcho(false);
        world.RunFrame();  // frame 1
        auto ref = owner.StartRoutine(c.make(log));
        // Covers frames 2 to 5, enough for the slowest case, which ends in frame 4.
        world.RunFrames(4);
        engine::Debug::SetEcho(true);
        EXPECT_TRUE(ref.IsDone());
        EXPECT_EQ(log, c.log);
        // An empty list shows that a caught exception does not reach the engine log.
        EXPECT_EQ(logged, c.logged);
    }
}

TEST(Routine, RoutineRefWaiterReceivesTheFailureThatIsAlsoLogged) {
    Log log;
    World world;
    auto& owner = world.Host().AddComponent<Owner>();
    std::vector<std::string> logged;
    engine::ScopedLogListener listen([&](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Exception) logged.push_back(e.condition);
    });
    engine::Debug::SetEcho(false);
    world.RunFrame();
    // Started on the owner rather than awaited directly, so it ends on its own account and its
    // failure is logged whether or not someone waits on the ref.
    auto failing = owner.StartRoutine(Throws(log));
    auto waiter = [](Log& log, engine::RoutineRef ref) -> Routine {
        try {
            // Rethrows the failure of the routine behind the ref; "ok" would mean the wait ended
            // as if it had succeeded.
            co_await ref;
            log.push_back("ok");
        } catch (const std::exception& e) {
            log.push_back(std::string("caught:") + e.what());
        }
    };
    owner.StartRoutine(waiter(log, failing));
    world.RunFrames(3);
    engine::Debug::SetEcho(true);
    EXPECT_EQ(log, (Log{"thrower.destroyed", "caught:routine failed"}));
    // Started on its own, the failing routine's exception is the log's too.
    EXPECT_EQ(logged, (std::vector<std::string>{"routine failed"}));
}
