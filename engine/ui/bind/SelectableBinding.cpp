// engine.Selectable: the base of the controls that take pointer input.

#include "engine/ui/Selectable.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Selectable>("engine.Selectable")
        .Base<Behaviour>()
        .Field("interactable", &Selectable::interactable)
        .Method("IsInteractable", &Selectable::IsInteractable);
}

const lua::BindingRegistrar registrar{"engine.Selectable", Bind};

}  // namespace
