// engine.EventSystem: the current engine's UI event system (its selection and drag threshold).

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<EventSystem>("engine.EventSystem")
        .StaticProperty("currentSelectedGameObject", [] { return EventSystem::current().currentSelectedGameObject(); })
        .StaticMethod("SetSelectedGameObject", [](GameObject* go) { EventSystem::current().SetSelectedGameObject(go); },
                      {"selected"})
        .StaticProperty(
            "pixelDragThreshold", [] { return EventSystem::current().pixelDragThreshold; },
            [](int pixels) { EventSystem::current().pixelDragThreshold = pixels; })
        .StaticMethod("IsPointerOverGameObject", [] { return EventSystem::current().IsPointerOverGameObject(); });
}

const lua::BindingRegistrar registrar{"engine.EventSystem", Bind};

}  // namespace
