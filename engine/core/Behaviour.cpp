#include "engine/core/Behaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (!IsAwoken() || !gameObject().activeInHierarchy()) return;
    if (value) engine().EnableBehaviour(*this);
    else engine().DisableBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const { return _enabled && gameObject().activeInHierarchy(); }

RoutineRef Behaviour::StartRoutine(Routine routine) {
    if (IsDestroyPending() || !gameObject().activeInHierarchy()) {
        // An inactive or dying behaviour cannot run routines; the routine is dropped unstarted.
        Debug::LogWarning("a routine of '" + name() + "' (" + TypeName() +
                          ") cannot start: its object is inactive or being destroyed");
        return RoutineRef();
    }
    return RoutineRef(engine().routines().Start(*this, std::move(routine)));
}

void Behaviour::StopRoutine(const RoutineRef& routine) {
    if (auto state = routine.Lock(); state && state->owner == this) engine().routines().Stop(*state);
}

void Behaviour::StopAllRoutines() { engine().routines().StopOwnedBy(*this); }

}  // namespace engine
