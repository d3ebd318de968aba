#pragma once
// Frame time of the current engine: game time (scaled), unscaled time, the real clock since start-up,
// and the frame count. Read through the static accessors; the engine advances the state each frame.

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;
    std::uint64_t frameCount = 0;
};

class Time {
public:
    static double time();
    static double deltaTime();
    static double unscaledTime();
    static double unscaledDeltaTime();
    static double realtimeSinceStartup();
    static double timeScale();
    // A negative scale is taken as 0; throws std::invalid_argument, changing nothing, for one that is
    // not finite (NaN or an infinity).
    static void SetTimeScale(double scale);
    static std::uint64_t frameCount();
};

}  // namespace engine
