// engine.Behaviour: a component that can be enabled and disabled, and runs the routines the host hands
// to scripts (engine.HostRoutine).

#include <memory>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/HostRoutine.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Behaviour>("engine.Behaviour")
        .Base<Component>()
        .Property("enabled", [](const Behaviour& x) { return x.enabled(); }, [](Behaviour& x, bool v) { x.SetEnabled(v); })
        .Doc("Whether the component takes part in updates and events; setting it runs OnEnable or OnDisable.")
        .Property("isActiveAndEnabled", [](const Behaviour& x) { return x.isActiveAndEnabled(); })
        .Doc("Whether the component is enabled and its object active in the hierarchy.")
        .Method("StartCoroutine", [](Behaviour& owner, std::shared_ptr<lua::HostRoutine> routine) {
            if (!routine) throw std::invalid_argument("StartCoroutine: a host routine expected");
            routine->Start(owner);
            return routine;
        }, {"routine"})
        .Doc("Starts a host routine (as TextureUtility.CaptureByCamera returns) on this behaviour, which owns the "
             "run; returns it. Raises an error for one started before or an inactive behaviour.")
        .Method("StopCoroutine", [](Behaviour& owner, std::shared_ptr<lua::HostRoutine> routine) {
            if (routine) routine->Stop(owner);
        }, {"routine"})
        .Doc("Stops a host routine running on this behaviour; nothing when it is not running here or is nil.");
}

const lua::BindingRegistrar registrar{"engine.Behaviour", Bind};

}  // namespace
