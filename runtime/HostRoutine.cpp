#include "runtime/HostRoutine.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace lua {

HostRoutine::HostRoutine(engine::Routine routine, std::string name) : _routine(std::move(routine)), _name(std::move(name)) {}

void HostRoutine::Start(engine::Behaviour& owner) {
    if (started()) throw std::logic_error("the routine " + _name + " has been started already");
    if (owner.IsDestroyPending() || !owner.gameObject().activeInHierarchy())
        throw std::invalid_argument("cannot start the routine " + _name + " on '" + owner.gameObject().name() +
                                    "': it is inactive or being destroyed");
    engine::Routine routine = std::move(*_routine);
    _routine.reset();
    _owner = engine::Handle<engine::Behaviour>(&owner);
    _run = owner.StartRoutine(std::move(routine));
}

void HostRoutine::Stop(engine::Behaviour& owner) {
    if (!started() || _owner.TryGet() != &owner) return;
    owner.StopRoutine(_run);
}

}  // namespace lua
