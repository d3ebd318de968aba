#include "ui/ToggleLabelEffect.h"

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<ToggleLabelEffect>(
    &ToggleLabelEffect::ReadFields, [](const ToggleLabelEffect& from, ToggleLabelEffect& to, const engine::CloneMap& map) {
        to._colorHighlight = from._colorHighlight;
        to._colorNormal = from._colorNormal;
        to._label = map.Map(from._label);
    });
}  // namespace

namespace {

// The first text of `go` or its descendants, depth first in child order.
engine::Text* FirstText(engine::GameObject& go) {
    if (auto* text = go.GetComponent<engine::Text>()) return text;
    for (engine::Transform* child : go.transform().children())
        if (auto* text = FirstText(child->gameObject())) return text;
    return nullptr;
}

}  // namespace

ToggleLabelEffect::~ToggleLabelEffect() {
    if (engine::Toggle* toggle = _toggle.TryGet()) toggle->onValueChanged->RemoveListener(_listener);
}

void ToggleLabelEffect::Start() {
    engine::Toggle* toggle = gameObject().GetComponent<engine::Toggle>();
    engine::Text* label = FirstText(gameObject());
    if (!toggle || !label) return;
    _label = engine::Handle<engine::Text>(label);
    _toggle = engine::Handle<engine::Toggle>(toggle);
    const engine::Handle<ToggleLabelEffect> self(this);
    _listener = toggle->onValueChanged->AddListener([self](bool isOn) {
        if (self) self->Apply(isOn);
    });
    Apply(toggle->isOn());
}

void ToggleLabelEffect::Apply(bool isOn) {
    if (engine::Text* label = _label.TryGet()) label->color = isOn ? _colorHighlight : _colorNormal;
}

void ToggleLabelEffect::ReadFields(ToggleLabelEffect& effect, engine::FieldReader& fields) {
    fields.Read("_colorHighlight", effect._colorHighlight);
    fields.Read("_colorNormal", effect._colorNormal);
}
