#pragma once
// Drives an engine from the real clock, sleeping between frames to honour the target frame rate, until
// the engine is asked to quit or the time limit (seconds, 0 for none) passes. When a display is there
// the screen is shown in a window (ScreenWindow), whose closing ends the run; without one it says so
// once in the log and runs without.

#include "engine/core/Engine.h"

namespace engine {

class InteractiveRunner {
public:
    explicit InteractiveRunner(Engine& engine) : _engine(engine) {}
    void Run(double maxSeconds = 0);

private:
    Engine& _engine;
};

}  // namespace engine
