#pragma once
// The component that raises the scripts' per-frame events: once given a started state, every Update
// raises UpdateBeat(deltaTime, unscaledDeltaTime) and every LateUpdate raises LateUpdateBeat with the
// same times. A failing listener is logged by the event itself; anything else that fails is logged
// here and the frame goes on. Once the state closes the looper does nothing.

#include <string>

#include "engine/core/Behaviour.h"
#include "runtime/Function.h"
#include "engine/core/TypeName.h"

namespace lua {

class State;

class Looper : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("Looper")

    // Takes the events of `state`, which must have been started (State::Start).
    void SetState(State& state);
    bool HasState() const { return _update.IsAlive(); }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    static void Raise(const lua::Function& beat);

    lua::Function _update;
    lua::Function _lateUpdate;
};

}  // namespace lua
