#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/FieldReader.h"

namespace engine {

namespace {
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Slider::SetValue(float value) {
    const float clamped = Clamp01(value);
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    onValueChanged->Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Clamp01(value);
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = Handle<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    RectTransform* fill = fillRect.TryGet();
    if (!fill) return;
    fill->SetAnchorMin({0, fill->anchorMin().y});
    fill->SetAnchorMax({_value, fill->anchorMax().y});
}

void Slider::ReadFields(Slider& slider, FieldReader& fields) {
    float v = slider._value;
    if (fields.Read("value", v)) slider.SetValueWithoutNotify(v);
    fields.Read("interactable", slider.interactable);
    fields.ReadRef("fillRect", slider.fillRect);
}

}  // namespace engine
