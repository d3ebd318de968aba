// engine.Time: the frame clock.

#include "engine/core/Time.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Time>("engine.Time")
        .StaticProperty("time", &Time::time)
        .Doc("Game time in seconds at the start of this frame, scaled by timeScale.")
        .StaticProperty("deltaTime", &Time::deltaTime)
        .Doc("Game seconds since the last frame, scaled by timeScale.")
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .Doc("Seconds at the start of this frame, not scaled.")
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .Doc("Seconds since the last frame, not scaled.")
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .Doc("Real seconds since the engine started.")
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .Doc("How fast game time runs: 1 normal, 0 paused; a negative value is taken as 0, one that is not finite "
             "raises an error.")
        .StaticProperty("frameCount", [] { return static_cast<double>(Time::frameCount()); })
        .Doc("Frames since the engine started.");
}

const lua::BindingRegistrar registrar{"engine.Time", Bind};

}  // namespace
