#include "engine/ui/Toggle.h"

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool toggleRegistered = ComponentRegistry::Register<Toggle>(&Toggle::ReadFields, &Toggle::CopyFields);
}  // namespace

void Toggle::Set(bool value, bool sendCallback) {
    if (value == _isOn) return;
    _isOn = value;
    ToggleGroup* g = _group.TryGet();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled() &&
        (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff))) {
        _isOn = true;
        g->NotifyToggleOn(*this, sendCallback);
    }
    UpdateGraphic();
    if (sendCallback && _isOn == value) {
        const auto event = onValueChanged;
        event->Invoke(_isOn);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic = Handle<Graphic>(g);
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    _group = Handle<ToggleGroup>(group);
    if (group && _isOn && group->isActiveAndEnabled() && isActiveAndEnabled()) group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (!MayAct(eventData)) return;
    SetIsOn(!_isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.TryGet(); g && g->enabled() != _isOn) g->SetEnabled(_isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
    PointerEventData click;
    OnPointerClick(click);
}

void Toggle::ReadFields(Toggle& toggle, FieldReader& fields) {
    Selectable::ReadFields(toggle, fields);
    fields.Read("isOn", toggle._isOn);
    fields.ReadRef("graphic", toggle.graphic);
    fields.ReadRef("group", toggle._group);
}

void Toggle::CopyFields(const Toggle& from, Toggle& to, const CloneMap& map) {
    Selectable::CopyFields(from, to, map);
    to._isOn = from._isOn;
    to.graphic = map.Map(from.graphic);
    to._group = map.Map(from._group);
}

}  // namespace engine
