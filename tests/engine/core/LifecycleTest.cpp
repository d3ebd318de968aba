/*
 * Steps a test world frame by frame and checks which behaviour callbacks run, in what order and in
 * which frame. A recorder component appends its callbacks to a list owned by the test, and
 * comparing the whole list makes a missing, extra or misplaced call fail. Each such list is
 * declared before the world, so it outlives the components that hold a reference to it. The other
 * tests look at scene unloading, messages sent from another thread and the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/testing/World.h"

using engine::testing::World;

namespace {

// Records every lifecycle call into a shared list as "<name>.<call>".
class Recorder : public engine::Behaviour {
public:
    Recorder(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    std::string TypeName() const override { return "Recorder"; }

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }

private:
    void Add(const char* call) { _log.push_back(_tag + "." + call); }
    std::vector<std::string>& _log;
    std::string _tag;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(Lifecycle, FullOrderFromAddToDestroy) {
    Log log;
    World world;
    auto& go = world.engine().CreateGameObject("A");
    go.AddComponent<Recorder>(log, "a");
    // Awake and OnEnable run inside AddComponent when the object is active; no frame has run yet.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    world.RunFrame();
    // Start belongs to the first frame only, so the second adds just Update and LateUpdate.
    world.RunFrame();
    world.engine().SetApplicationPaused(true);
    world.engine().Destroy(go);
    // Destroy only marks the object here, which is why `go` can still be asked; the next frame
    // carries the destruction out.
    EXPECT_EQ(go.IsDestroyPending(), true);
    world.RunFrame();
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate",
                        "a.Pause", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
    Log log;
    World world;
    auto& parent = world.engine().CreateGameObject("P");
    auto& child = world.engine().CreateGameObject("C", &parent.transform());
    // The child's own active flag is left alone: an inactive parent is enough to hold back the
    // child's Awake.
    parent.SetActive(false);
    child.AddComponent<Recorder>(log, "c");
    world.RunFrame();
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // Checked before another frame runs, because SetActive(true) makes the deferred calls itself.
    // Start still waits for the frame.
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
    world.RunFrame();
    parent.SetActive(false);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate", "c.OnDisable"}));
}

TEST(Lifecycle, DisabledBehaviourGetsNoStartOrUpdateUntilEnabled) {
    Log log;
    World world;
    auto& go = world.engine().CreateGameObject("A");
    auto& r = go.AddComponent<Recorder>(log, "a");
    // AddComponent has already run Awake and OnEnable, so disabling now adds OnDisable and leaves
    // Start outstanding.
    r.SetEnabled(false);
    world.RunFrames(2);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    // Enabling again repeats OnEnable but not Awake, and the outstanding Start comes in the next
    // frame, ahead of the first Update.
    r.SetEnabled(true);
    world.RunFrame();
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Log log;
    World world;
    struct Spawner : engine::Behaviour {
        Log& log;
        bool done = false;
        explicit Spawner(Log& l) : log(l) {}
        void Update() override {
            // Without this guard the second frame would add another Recorder and log a second
            // "late.Awake" and "late.OnEnable".
            if (done) return;
            done = true;
            // Adds to the very object being updated. Awake and OnEnable run within this call, but
            // Start has to wait for the next frame.
            gameObject().AddComponent<Recorder>(log, "late");
        }
    };
    auto& go = world.engine().CreateGameObject("A");
    go.AddComponent<Spawner>(log);
    world.RunFrame();
    // LateUpdate before Start would be wrong: nothing but Awake/OnEnable in the spawning frame.
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}));
    world.RunFrame();
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, DestructionIsDeferredAndHandlesReportIt) {
    Log log;
    World world;
    auto& parent = world.engine().CreateGameObject("Parent");
    auto& child = world.engine().CreateGameObject("Child", &parent.transform());
    auto& rec = child.AddComponent<Recorder>(log, "c");
    engine::Handle<engine::GameObject> hp(parent), hc(child);
    engine::Handle<Recorder> hr(rec);
    // Destroying the parent takes the child and its component along; neither is destroyed by name.
    world.engine().Destroy(parent);
    EXPECT_TRUE(hp && hc && hr);  // still there until the end of the frame
    world.RunFrame();
    // From here on the test goes through the handles only, since the objects behind `parent`,
    // `child` and `rec` are gone.
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(log.back(), "c.OnDestroy");
    try {
        // Dereferencing a handle to a destroyed object throws instead of reaching the object, and
        // the error can still name it.
        hc->SetActive(true);
        FAIL() << "expected DestroyedObjectError";
    } catch (const engine::DestroyedObjectError& e) {
        EXPECT_NE(std::string(e.what()).find("'Child'"), std::string::npos) << e.what();
        EXPECT_EQ(e.objectName(), "Child");
    }
}

TEST(Lifecycle, SceneUnloadKeepsObjectsMarkedToSurvive) {
    World world;
    auto& keep = world.engine().CreateGameObject("Keep");
    world.engine().CreateGameObject("KeepChild", &keep.transform());
    world.engine().CreateGameObject("Drop");
    // Only the parent is marked. KeepChild survives because it hangs below it.
    world.engine().DontDestroyOnLoad(keep);
    world.engine().UnloadSceneObjects();
    // No frame runs after the unload, so Find must already miss "Drop" at this point.
    EXPECT_NE(world.engine().Find("Keep"), nullptr);
    EXPECT_NE(world.engine().Find("/Keep/KeepChild"), nullptr);
    EXPECT_EQ(world.engine().Find("Drop"), nullptr);
}

TEST(Lifecycle, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    Log log;
    World world;
    struct Thrower : engine::Behaviour {
        void Update() override { throw std::runtime_error("boom in update"); }
    };
    std::vector<engine::LogEntry> entries;
    // The listener writes into `entries`, which is declared first and therefore destroyed after
    // it.
    engine::ScopedLogListener listen([&](const engine::LogEntry& e) { entries.push_back(e); });
    engine::Debug::SetEcho(false);
    auto& go = world.engine().CreateGameObject("A");
    go.AddComponent<Thrower>();
    go.AddComponent<Recorder>(log, "r");
    world.RunFrame();
    // Echo is restored before the ASSERT below, which leaves the test on failure and would
    // otherwise keep echo off for later tests.
    engine::Debug::SetEcho(true);
    // One frame with one throwing Update gives one entry. This is an ASSERT because entries[0] is
    // read next.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Exception);
    EXPECT_EQ(entries[0].condition, "boom in update");
    EXPECT_FALSE(entries[0].stackTrace.empty());
    EXPECT_EQ(log, (Log{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(EngineMessages, QueuedFromAnotherThreadDeliveredAtFrameStart) {
    World world;
    struct Receiver : engine::Behaviour {
        std::vector<std::string> got;
        Receiver() { RegisterMessage("OnLogin", [this](const std::string& text) { got.push_back(text); }); }
    };
    auto& go = world.engine().CreateGameObject("Bridge");
    auto& r = go.AddComponent<Receiver>();
    std::thread sender([&] { world.engine().SendMessage("Bridge", "OnLogin", "code-1"); });
    // Joining first guarantees that the message is queued, so an empty `got` shows that sending
    // does not deliver.
    sender.join();
    EXPECT_TRUE(r.got.empty());
    world.RunFrame();
    EXPECT_EQ(r.got, (std::vector<std::string>{"code-1"}));
}

TEST(Time, HeadlessClockAdvancesByTargetFrameRate) {
    World world;
    engine::Application::SetTargetFrameRate(50);
    // At 50 frames a second a step is 1 / 50 = 0.02 s. The first frame is at time 0, so eleven
    // frames make ten steps: 10 * 0.02 = 0.2.
    world.RunFrames(11);
    EXPECT_EQ(world.engine().time().frameCount, 11u);
    EXPECT_NEAR(world.engine().time().time, 0.2, 1e-9);
    EXPECT_NEAR(world.engine().time().deltaTime, 0.02, 1e-9);
    // The scale affects deltaTime only: 0.02 * 0.5 = 0.01, while unscaledDeltaTime stays 0.02.
    world.engine().time().timeScale = 0.5;
    world.RunFrame();
    EXPECT_NEAR(world.engine().time().deltaTime, 0.01, 1e-9);
    EXPECT_NEAR(world.engine().time().unscaledDeltaTime, 0.02, 1e-9);
}
