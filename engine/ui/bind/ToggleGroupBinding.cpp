// engine.ToggleGroup: at most one toggle on.

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<ToggleGroup>("engine.ToggleGroup")
        .Base<Behaviour>()
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Doc("Whether a click may turn the one toggle that is on off.")
        .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
        .Doc("Whether any toggle of the group is on.")
        .Method("ActiveToggles", &ToggleGroup::ActiveToggles)
        .Doc("The group's toggles that are on.")
        .Method("SetAllTogglesOff", [](ToggleGroup& g) { g.SetAllTogglesOff(); })
        .Doc("Turns every toggle of the group off, allowSwitchOff or not.")
        .Method("NotifyToggleOn", [](ToggleGroup& g, Toggle& t) { g.NotifyToggleOn(t); }, {"toggle"})
        .Doc("Turns every toggle of the group but this one off.");
}

const lua::BindingRegistrar registrar{"engine.ToggleGroup", Bind};

}  // namespace
