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
    onValueChanged->Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) { _value = Clamp01(value); }

void Slider::ReadFields(Slider& slider, FieldReader& fields) {
    float v = slider._value;
    if (fields.Read("value", v)) slider.SetValueWithoutNotify(v);
    fields.Read("interactable", slider.interactable);
}

}  // namespace engine
