// engine.Toggle and its value event.

#include "engine/ui/Toggle.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "engine/ui/bind/UIEventBinding.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    lua::BindUIEvent<bool>(b, "engine.ToggleEvent", {"value"});
    b.Class<Toggle>("engine.Toggle")
        .Base<Selectable>()
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
        .Doc("Whether the toggle is on; setting it runs onValueChanged when it changes.")
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify, {"value"})
        .Doc("Turns the toggle on or off without running onValueChanged.")
        .Property("graphic", [](const Toggle& t) { return t.graphic.TryGet(); }, &Toggle::SetGraphic)
        .Doc("The graphic shown while the toggle is on, or nil.")
        .Property("group", &Toggle::group, &Toggle::SetGroup)
        .Doc("The toggle group keeping at most one of its toggles on, or nil.")
        .Property("onValueChanged", [](const Toggle& t) { return t.onValueChanged; })
        .Doc("The event run with the new state when it changes (engine.ToggleEvent).");
}

const lua::BindingRegistrar registrar{"engine.Toggle", Bind};

}  // namespace
