#include "engine/core/Time.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

double Time::time() { return Engine::Current().time().time; }
double Time::deltaTime() { return Engine::Current().time().deltaTime; }
double Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
double Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return Engine::Current().time().realtimeSinceStartup; }
double Time::timeScale() { return Engine::Current().time().timeScale; }
void Time::SetTimeScale(double scale) {
    // A scale that is not a number would make game time one too, and no wait on it would ever end.
    if (!std::isfinite(scale))
        throw std::invalid_argument("Time.timeScale must be a finite number, not " + std::to_string(scale));
    Engine::Current().time().timeScale = scale < 0 ? 0 : scale;
}
std::uint64_t Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace engine
