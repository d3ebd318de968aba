#pragma once
// A self-contained engine for one test: its own engine, a headless runner on a scripted clock, the
// application folders under a fresh temporary root (for the platform asked for) and a scripted wall
// clock. Everything is torn down, and the global settings restored, when the world goes.

#include <functional>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Routine.h"
#include "engine/testing/TempDir.h"

namespace engine::testing {

class World {
public:
    explicit World(RuntimePlatform platform = RuntimePlatform::LinuxPlayer);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() { return *_engine; }
    HeadlessRunner& runner() { return *_runner; }
    const TempDir& root() const { return _root; }

    // An object named "Host" at the root, made on first use.
    GameObject& Host();

    void RunFrame() { _runner->RunFrame(); }
    void RunFrames(int count) { _runner->RunFrames(count); }
    void RunFor(double seconds) { _runner->RunFor(seconds); }
    void RunFor(Seconds seconds) { _runner->RunFor(seconds.value); }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100000) {
        return _runner->RunUntil(condition, maxFrames);
    }

    // Runs frames until `condition` holds, pausing about a millisecond of real time between frames,
    // for work that other threads do at their own pace (web transfers, sockets); false when
    // `realSeconds` of real time ran out or the engine was asked to quit.
    bool RunUntilWithin(const std::function<bool()>& condition, double realSeconds);

    // Destroys the engine now (every OnDestroy runs); later calls find no engine.
    void Shutdown();

private:
    TempDir _root;
    ApplicationSettings _previousSettings;
    int _previousFrameRate;
    int _previousSleep;
    int _previousWidth;
    int _previousHeight;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<HeadlessRunner> _runner;
    Handle<GameObject> _host;
};

}  // namespace engine::testing
