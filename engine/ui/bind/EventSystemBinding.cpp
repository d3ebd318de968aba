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
        .Doc("The selected object, or nil.")
        .StaticMethod("SetSelectedGameObject", [](GameObject* go) { EventSystem::current().SetSelectedGameObject(go); },
                      {"selected"})
        .Doc("Selects an object (nil: none), sending OnDeselect and OnSelect.",
             {{"selected", "the object to select, or nil"}})
        .StaticProperty(
            "pixelDragThreshold", [] { return EventSystem::current().pixelDragThreshold; },
            [](int pixels) { EventSystem::current().pixelDragThreshold = pixels; })
        .Doc("Pixels the pointer moves from its press before a drag begins.")
        .StaticMethod("IsPointerOverGameObject", [] { return EventSystem::current().IsPointerOverGameObject(); })
        .Doc("Whether the pointer is over an object that receives pointer events.");
}

const lua::BindingRegistrar registrar{"engine.EventSystem", Bind};

}  // namespace
