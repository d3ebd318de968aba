#pragma once
// A service of one engine that a module adds: the layout rebuilder, the event system, the tween
// manager, the renderer, the web requests. The core knows none of them by name. A system is made with
// its engine, `T(Engine&)`, either on first use (Engine::System<T>()) or, for one that registered
// itself with Engine::RegisterStartupSystem<T>(), when each engine is made; it goes after every object
// of its engine, in the reverse order of making. A system that has work in a frame phase adds a frame
// hook for it with its place in that phase (FrameHook.h, FrameOrder).

namespace engine {

class EngineSystem {
public:
    EngineSystem() = default;
    virtual ~EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;
};

}  // namespace engine
