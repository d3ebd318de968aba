#pragma once
// Drives an engine from a scripted clock: every frame advances the real clock by a fixed step (one
// frame at the target frame rate, 60 when unset, unless a step is given). A scripted wall clock moves
// with it. Deterministic, so every test is.

#include <functional>

#include "engine/core/Engine.h"

namespace engine {

class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine, double step = 0) : _engine(engine), _step(step) {}

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until at least `seconds` of game time have passed.
    void RunFor(double seconds);
    // Runs frames until `condition` holds (checked after each frame); false when `maxFrames` ran out or
    // the engine was asked to quit first.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100000);
    // Moves the real clock without running a frame (a hitch before the next frame).
    void AdvanceRealTime(double seconds);

    double Step() const;

private:
    Engine& _engine;
    double _step;
    double _real = 0;
    bool _first = true;
};

}  // namespace engine
