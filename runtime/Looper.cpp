#include "runtime/Looper.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "runtime/State.h"
#include "runtime/Value.h"

namespace lua {

void Looper::SetState(State& state) {
    auto update = state.GetFunction("UpdateBeat");
    auto lateUpdate = state.GetFunction("LateUpdateBeat");
    if (!update || !lateUpdate) {
        engine::Debug::LogError("Looper: the state has no UpdateBeat/LateUpdateBeat; was it started?");
        return;
    }
    _update = std::move(*update);
    _lateUpdate = std::move(*lateUpdate);
}

void Looper::Update() { Raise(_update); }

void Looper::LateUpdate() { Raise(_lateUpdate); }

void Looper::Raise(const lua::Function& beat) {
    if (!beat.IsAlive()) return;
    try {
        beat.Call(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

}  // namespace lua
