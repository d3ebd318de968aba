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
        .Property("isActiveAndEnabled", [](const Behaviour& x) { return x.isActiveAndEnabled(); });
}

const lua::BindingRegistrar registrar{"engine.Behaviour", Bind};

}  // namespace
