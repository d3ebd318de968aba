#include "engine/ui/ToggleGroup.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/Toggle.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool toggleGroupRegistered = ComponentRegistry::Register<ToggleGroup>(&ToggleGroup::ReadFields, &ToggleGroup::CopyFields);
}  // namespace

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> toggles;
    for (Toggle* t : engine().FindObjectsOfType<Toggle>())
        if (t->group() == this && t->enabled()) toggles.push_back(t);
    return toggles;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Toggles())
        if (t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Handles: a listener may destroy a toggle while the others are turned off.
    std::vector<Handle<Toggle>> others;
    for (Toggle* t : Toggles())
        if (t != &toggle) others.emplace_back(t);
    for (const Handle<Toggle>& other : others)
        if (Toggle* t = other.TryGet()) t->Set(false, sendCallback);
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    std::vector<Handle<Toggle>> toggles;
    for (Toggle* t : Toggles()) toggles.emplace_back(t);
    for (const Handle<Toggle>& toggle : toggles)
        if (Toggle* t = toggle.TryGet()) t->Set(false, sendCallback);
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> toggles = Toggles();
    const std::vector<Toggle*> on = ActiveToggles();
    if (!allowSwitchOff && on.empty() && !toggles.empty()) toggles.front()->SetIsOn(true);
    else if (on.size() > 1) NotifyToggleOn(*on.front());
}

void ToggleGroup::ReadFields(ToggleGroup& group, FieldReader& fields) { fields.Read("allowSwitchOff", group.allowSwitchOff); }

void ToggleGroup::CopyFields(const ToggleGroup& from, ToggleGroup& to, const CloneMap&) { to.allowSwitchOff = from.allowSwitchOff; }

}  // namespace engine
