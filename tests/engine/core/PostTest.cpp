/*
 * Checks the engine's queue of posted functions and the rule for which engine a thread sees as
 * current. Posted functions wait until the message phase of a frame, share their order with queued
 * messages, and are dropped unrun when their guarding lifetime has ended or the engine goes away.
 * Shared-pointer counts show that a dropped function also releases what it captured. The later
 * tests create engines side by side, nested and on other threads, and check that each thread sees
 * its own engines alone. Where threads meet, they are joined or synchronised before results are
 * read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifetime.h"
#include "engine/core/MainThread.h"
#include "engine/testing/World.h"

using engine::testing::World;
using Log = std::vector<std::string>;

namespace {

struct Owner : engine::Behaviour {
    // Null by default, so a test that needs just some component to guard a post gets one whose
    // Update does nothing.
    Log* log = nullptr;
    void Update() override {
        if (log) log->push_back("update");
    }
};

// Records the log entries of a test with the terminal echo off.
class QuietLog {
public:
    QuietLog() { engine::Debug::SetEcho(false); }
    // Being a destructor, this turns echo back on even when a failed ASSERT leaves the test early.
    ~QuietLog() { engine::Debug::SetEcho(true); }
    std::vector<engine::LogEntry> entries;

private:
    // Declared after `entries`, so the list exists before the listener can write and is destroyed
    // after it. The callback captures `this`, so a QuietLog has to stay where it was built.
    engine::ScopedLogListener _listener{[this](const engine::LogEntry& e) { entries.push_back(e); }};
};

// Counts its copies still alive, to show what a dropped function captured is released.
struct Capture {
    explicit Capture(std::shared_ptr<int> c) : count(std::move(c)) {}
    // use_count() is one for the test's own pointer plus one for each living Capture, so 1 means
    // that no copy is left.
    std::shared_ptr<int> count;
};

}  // namespace

TEST(Post, RunsInTheMessagePhaseInPostingOrderWithMessages) {
    World world;
    Log log;
    struct Receiver : engine::Behaviour {
        Log& log;
        explicit Receiver(Log& l) : log(l) {
            RegisterMessage("Note", [this](const std::string& text) { log.push_back("message " + text); });
        }
    };
    world.engine().CreateGameObject("Bridge").AddComponent<Receiver>(log);
    world.Host().AddComponent<Owner>().log = &log;
    // Registered before anything is posted, yet expected after the whole queue: hooks of this
    // phase run once the queue is drained.
    const auto hook = world.engine().AddFrameHook(engine::FramePhase::Messages, [&] { log.push_back("messages hook"); });
    world.engine().Post([&] { log.push_back("posted 1"); });
    // Sits between the two posts to show that messages and functions share one queue, rather than
    // one kind being drained before the other.
    world.engine().SendMessage("Bridge", "Note", "a");
    world.engine().Post(engine::Lifetime(world.Host()), [&] { log.push_back("posted 2"); });
    // Posting from the main thread does not run the function on the spot either.
    EXPECT_TRUE(log.empty());
    world.RunFrame();
    EXPECT_EQ(log, (Log{"posted 1", "message a", "posted 2", "messages hook", "update"}));
}

// The guard is valid when the function is posted, except in the empty case, and `end` may
// invalidate it afterwards, so the outcome depends on a check made when the queue is drained. A
// pending destruction already counts as gone, although the object itself lasts until later in that
// frame. An empty Lifetime also blocks the function, unlike posting with no guard at all.
TEST(Post, GuardedFunctionIsDroppedOnceItsOwnerIsGoneOrGoing) {
    struct Case {
        const char* name;
        // Returns the guard; `end` runs after posting, before the frame that would run the function.
        std::function<engine::Lifetime(World&)> guard;
        std::function<void(World&)> end;
        bool runs;
    };
    const Case cases[] = {
        {"AliveComponent", [](World& w) { return engine::Lifetime(w.Host().AddComponent<Owner>()); },
         [](World&) {}, true},
        {"AliveObjectThroughAHandle",
         [](World& w) { return engine::Lifetime(engine::Handle<engine::GameObject>(w.Host())); }, [](World&) {}, true},
        {"DestroyedComponent", [](World& w) { return engine::Lifetime(w.Host().AddComponent<Owner>()); },
         [](World& w) { w.engine().DestroyImmediate(*w.Host().GetComponent<Owner>()); }, false},
        {"ComponentWhoseDestructionIsPending",
         [](World& w) { return engine::Lifetime(w.Host().AddComponent<Owner>()); },
         [](World& w) { w.engine().Destroy(*w.Host().GetComponent<Owner>()); }, false},
        {"ComponentOfAnObjectBeingDestroyed",
         [](World& w) { return engine::Lifetime(w.Host().AddComponent<Owner>()); },
         [](World& w) { w.engine().Destroy(w.Host()); }, false},
        {"ComponentUnderAnAncestorBeingDestroyed",
         [](World& w) {
             // The guarding component sits on a child while `end` destroys the host above it, so
             // the check has to take ancestors into account.
             auto& child = w.engine().CreateGameObject("Child", &w.Host().transform());
             return engine::Lifetime(child.AddComponent<Owner>());
         },
         [](World& w) { w.engine().Destroy(w.Host()); }, false},
        {"EmptyLifetime", [](World&) { return engine::Lifetime(); }, [](World&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto count = std::make_shared<int>(0);
        bool ran = false;
        // The Capture moves into the queue with the function and raises the count to 2 until the
        // function is destroyed.
        world.engine().Post(c.guard(world), [&ran, capture = Capture(count)] { ran = true; });
        c.end(world);
        world.RunFrame();
        EXPECT_EQ(ran, c.runs);
        EXPECT_EQ(count.use_count(), 1);  // run or dropped, the function is gone after the frame
    }
}

TEST(Post, FunctionPostedWhileDrainingRunsNextFrame) {
    World world;
    Log log;
    // The frame number is read when each function runs, not when it is posted. The drain leaves a
    // function posted meanwhile for the next frame; otherwise one that reposts itself would keep
    // the phase from ending.
    world.engine().Post([&] {
        log.push_back("first@" + std::to_string(engine::Time::frameCount()));
        world.engine().Post([&] { log.push_back("second@" + std::to_string(engine::Time::frameCount())); });
    });
    world.RunFrames(2);
    EXPECT_EQ(log, (Log{"first@1", "second@2"}));
}

TEST(Post, ExceptionGoesToTheLogAndTheRestStillRun) {
    World world;
    QuietLog quiet;
    Log log;
    // The throwing function is posted first, so "after" in the log shows that the drain went on
    // past it.
    world.engine().Post([] { throw std::runtime_error("posted failure"); });
    world.engine().Post([&] { log.push_back("after"); });
    world.RunFrame();
    EXPECT_EQ(log, (Log{"after"}));
    ASSERT_EQ(quiet.entries.size(), 1u);
    EXPECT_EQ(quiet.entries[0].type, engine::LogType::Exception);
    EXPECT_EQ(quiet.entries[0].condition, "posted failure");
}

TEST(Post, FromSeveralThreadsWhileFramesRun) {
    // Each thread posts numbered functions guarded by a component that stays, and as many guarded by
    // one destroyed after the first frame: all of the first kind run, in each thread's order; of the
    // second kind, none after the first frame.
    constexpr int kThreads = 4;
    constexpr int kPosts = 2000;
    World world;
    auto& steady = world.Host().AddComponent<Owner>();
    auto& doomed = world.engine().CreateGameObject("Doomed").AddComponent<Owner>();
    // Both lifetimes are made here on the main thread, before the threads start; the threads only
    // pass them to Post.
    const engine::Lifetime steadyLife(steady), doomedLife(doomed);
    // Needs no lock: the posted functions that write to it, and to `lastDoomedFrame`, run on the
    // main thread inside RunFrame.
    std::vector<std::vector<int>> ran(kThreads);
    std::uint64_t lastDoomedFrame = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    engine::Engine& engine = world.engine();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                // `t` and `i` are captured by value because the function runs after this loop
                // iteration is over.
                engine.Post(steadyLife, [&ran, t, i] { ran[static_cast<std::size_t>(t)].push_back(i); });
                engine.Post(doomedLife, [&lastDoomedFrame] { lastDoomedFrame = engine::Time::frameCount(); });
            }
            // Raised after a thread's last post, so once the count reaches kThreads nothing more
            // will be posted.
            ++finished;
        });
    world.RunFrame();
    // Destroyed between frames 1 and 2, so a doomed function still in the queue must be refused
    // from frame 2 on.
    world.engine().Destroy(doomed.gameObject());
    while (finished.load() < kThreads) world.RunFrame();
    for (auto& thread : threads) thread.join();
    // A thread can post and finish after the last frame of the loop drained the queue; this frame
    // picks up such leftovers.
    world.RunFrame();
    std::vector<int> expected(kPosts);
    for (int i = 0; i < kPosts; ++i) expected[static_cast<std::size_t>(i)] = i;
    // Comparing with the full sequence 0 to 1999 catches lost, repeated and reordered functions
    // alike.
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(ran[static_cast<std::size_t>(t)], expected) << "thread " << t;
    // The value stays 0 if no doomed function reached the queue before the first frame drained it,
    // hence "at most 1".
    EXPECT_LE(lastDoomedFrame, 1u);
}

TEST(Post, QueuedFunctionsAreDroppedUnrunWhenTheEngineGoes) {
    auto count = std::make_shared<int>(0);
    bool ran = false;
    {
        World world;
        world.engine().Post([&ran, capture = Capture(count)] { ran = true; });
        // One count is the test's own, the other belongs to the copy waiting in the queue.
        EXPECT_EQ(count.use_count(), 2);
    }
    // No frame ran, so destroying the world is what emptied the queue.
    EXPECT_FALSE(ran);
    EXPECT_EQ(count.use_count(), 1);
}

TEST(Post, PostingWhileTheEngineIsBeingDestroyedIsDropped) {
    // A component whose thread keeps posting until the component's OnDestroy stops it, the way a
    // network client does; the engine is destroyed meanwhile.
    struct Worker : engine::Behaviour {
        std::atomic<bool> stop{false};
        std::atomic<int> posted{0};
        std::thread thread;
        // Set by the test after AddComponent, by which time Awake has already started the thread.
        // That works because posted functions read it only when run, and no frame runs here.
        bool* ran = nullptr;
        void Awake() override {
            // Pointer and lifetime are taken on the main thread and handed over, since the new
            // thread has no current engine of its own.
            engine::Engine* target = &engine();
            engine::Lifetime life(*this);
            thread = std::thread([this, target, life] {
                while (!stop.load()) {
                    target->Post(life, [this] { *ran = true; });
                    ++posted;
                }
            });
        }
        void OnDestroy() override {
            // Posted without a guard, so it is the engine's shutdown that drops it and not an
            // ended lifetime.
            engine().Post([this] { *ran = true; });  // too late: dropped
            while (posted.load() == 0) std::this_thread::yield();
            // Set only after at least one post was seen, so the thread is known to have been at
            // work. It must precede join(), or the loop would never end and join() would hang.
            stop = true;
            thread.join();
        }
    };
    bool ran = false;
    {
        World world;
        auto& worker = world.Host().AddComponent<Worker>();
        worker.ran = &ran;
        // Calls the worker's OnDestroy while its thread is still posting, which is the overlap
        // under test.
        world.Shutdown();
    }
    EXPECT_FALSE(ran);
}

TEST(CurrentEngine, OtherThreadsHaveNone) {
    World world;
    // The three results start with the opposite of what is expected, so the checks fail if the
    // thread never writes them.
    engine::Engine* seen = &world.engine();
    bool threw = false;
    bool main = true;
    std::thread other([&] {
        seen = engine::Engine::TryCurrent();
        main = engine::IsMainThread();
        try {
            // Current() throws where TryCurrent() returns null.
            engine::Engine::Current();
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    other.join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_TRUE(threw);
    EXPECT_FALSE(main);
    EXPECT_TRUE(engine::IsMainThread());
    EXPECT_EQ(engine::Engine::TryCurrent(), &world.engine());
    EXPECT_TRUE(world.engine().IsMainThread());
}

TEST(CurrentEngine, AThrowawayEngineIsNotSeenByOtherThreads) {
    // A scene check makes a scratch engine for a moment; a thread looking for the engine then must not
    // find it (it would post into an engine about to go).
    World world;
    std::mutex mutex;
    std::condition_variable changed;
    // Handshake between the threads: 1 means the scratch engine exists, 2 means the other thread
    // has looked.
    int step = 0;
    engine::Engine* seen = &world.engine();
    std::thread other([&] {
        std::unique_lock lock(mutex);
        // The predicate covers the case where step became 1 before this thread began to wait, when
        // the notification alone would be missed.
        changed.wait(lock, [&] { return step == 1; });
        seen = engine::Engine::TryCurrent();
        step = 2;
        changed.notify_all();
    });
    {
        engine::Engine scratch;
        EXPECT_EQ(engine::Engine::TryCurrent(), &scratch);
        std::unique_lock lock(mutex);
        step = 1;
        changed.notify_all();
        // Waiting releases the mutex so that the other thread can go on, and keeps `scratch` alive
        // until it has looked.
        changed.wait(lock, [&] { return step == 2; });
    }
    other.join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(engine::Engine::TryCurrent(), &world.engine());
}

TEST(CurrentEngine, EnginesOfOneThreadMayGoInAnyOrder) {
    World world;
    auto first = std::make_unique<engine::Engine>();
    auto second = std::make_unique<engine::Engine>();
    EXPECT_EQ(engine::Engine::TryCurrent(), second.get());
    // A frame makes its engine current for the frame only.
    engine::Engine* during = nullptr;
    auto hook = first->AddFrameHook(engine::FramePhase::Update, [&] { during = engine::Engine::TryCurrent(); });
    // Frame makes `first` current while its hooks run, then puts back `second`, the engine made
    // last.
    first->Frame(0);
    EXPECT_EQ(during, first.get());
    EXPECT_EQ(engine::Engine::TryCurrent(), second.get());
    hook.Remove();
    // `first` lies below the current engine, so removing it must leave `second` in place.
    first.reset();
    EXPECT_EQ(engine::Engine::TryCurrent(), second.get());
    // Falls back to the world's engine, passing over `first`, which is already gone.
    second.reset();
    EXPECT_EQ(engine::Engine::TryCurrent(), &world.engine());
}

TEST(CurrentEngine, AnEngineMadeOnAnotherThreadIsThatThreadsOwn) {
    World world;
    bool mainThere = false;
    bool currentThere = false;
    bool handleThere = false;
    std::thread other([&] {
        engine::Engine own;
        auto& go = own.CreateGameObject("Elsewhere");
        engine::Handle<engine::GameObject> handle(go);
        // "Main" is relative to the engine: the thread that made `own` counts as the main thread
        // there, so handles work on it too.
        mainThere = engine::IsMainThread() && own.IsMainThread();
        currentThere = engine::Engine::TryCurrent() == &own;
        handleThere = static_cast<bool>(handle);
    });
    other.join();
    EXPECT_TRUE(mainThere);
    EXPECT_TRUE(currentThere);
    EXPECT_TRUE(handleThere);
    EXPECT_EQ(world.engine().MainThreadId(), std::this_thread::get_id());
    EXPECT_EQ(engine::Engine::TryCurrent(), &world.engine());
}

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
TEST(MainThreadDeathTest, HandleUsedOnAnotherThreadStopsADebugBuild) {
    // The threadsafe style runs the test binary afresh for the child process instead of going on
    // from a bare fork, which matters as the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            World world;
            engine::Handle<engine::GameObject> handle(world.Host());
            std::thread other([&] { (void)static_cast<bool>(handle); });
            other.join();
        },
        "engine::Handle used on thread .* which is not the main thread");
}
#endif
