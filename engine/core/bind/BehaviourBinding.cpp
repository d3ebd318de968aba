// engine.Behaviour: a component that can be enabled and disabled.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Behaviour>("engine.Behaviour")
        .Base<Component>()
        .Property("enabled", [](const Behaviour& x) { return x.enabled(); }, [](Behaviour& x, bool v) { x.SetEnabled(v); })
        .Doc("Whether the component takes part in updates and events; setting it runs OnEnable or OnDisable.")
        .Property("isActiveAndEnabled", [](const Behaviour& x) { return x.isActiveAndEnabled(); })
        .Doc("Whether the component is enabled and its object active in the hierarchy.");
}

const lua::BindingRegistrar registrar{"engine.Behaviour", Bind};

}  // namespace
