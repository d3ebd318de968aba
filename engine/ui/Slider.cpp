#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool sliderRegistered = ComponentRegistry::Register<Slider>(&Slider::ReadFields, &Slider::CopyFields);
}  // namespace

namespace {

bool Vertical(Slider::Direction d) { return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom; }
bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

float Slider::ClampValue(float value) const {
    const float lo = std::min(_minValue, _maxValue);
    const float hi = std::max(_minValue, _maxValue);
    float v = std::isnan(value) ? _minValue : std::clamp(value, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool sendCallback) {
    const float clamped = ClampValue(value);
    if (clamped == _value) {
        UpdateVisuals();
        return;
    }
    _value = clamped;
    UpdateVisuals();
    if (sendCallback) {
        const auto event = onValueChanged;
        event->Invoke(_value);
    }
}

float Slider::normalizedValue() const {
    if (_maxValue == _minValue) return 0;
    return Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::SetNormalizedValue(float value) { SetValue(_minValue + (_maxValue - _minValue) * Clamp01(value)); }

void Slider::SetMinValue(float value) {
    _minValue = value;
    SetValue(_value);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    SetValue(_value);
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = Handle<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect = Handle<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool vertical = Vertical(_direction);
    const bool reversed = Reversed(_direction);
    auto along = [vertical](Vector2 v, float a) { return vertical ? Vector2{v.x, a} : Vector2{a, v.y}; };
    if (RectTransform* fill = fillRect.TryGet()) {
        fill->SetAnchorMin(along(fill->anchorMin(), reversed ? 1 - n : 0));
        fill->SetAnchorMax(along(fill->anchorMax(), reversed ? 1 : n));
    }
    if (RectTransform* handle = handleRect.TryGet()) {
        const float at = reversed ? 1 - n : n;
        handle->SetAnchorMin(along(handle->anchorMin(), at));
        handle->SetAnchorMax(along(handle->anchorMax(), at));
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* moved = handleRect.TryGet() ? handleRect.TryGet() : fillRect.TryGet();
    Transform* parent = moved ? moved->parent() : nullptr;
    const auto* area = dynamic_cast<const RectTransform*>(parent);
    if (!area) return;
    const Rect r = area->PixelRect();
    const bool vertical = Vertical(_direction);
    const float size = vertical ? r.height : r.width;
    if (!(size > 0)) return;
    float n = ((vertical ? eventData.position.y - r.y : eventData.position.x - r.x)) / size;
    if (Reversed(_direction)) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayAct(eventData)) return;
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayAct(eventData)) UpdateDrag(eventData);
}

void Slider::ReadFields(Slider& slider, FieldReader& fields) {
    Selectable::ReadFields(slider, fields);
    fields.Read("minValue", slider._minValue);
    fields.Read("maxValue", slider._maxValue);
    if (slider._maxValue < slider._minValue)
        fields.Fail("maxValue", "maxValue (" + std::to_string(slider._maxValue) + ") is below minValue (" +
                                    std::to_string(slider._minValue) + ")");
    fields.Read("wholeNumbers", slider._wholeNumbers);
    fields.ReadEnum("direction", slider._direction);
    float v = slider._value;
    if (fields.Read("value", v)) slider.SetValueWithoutNotify(v);
    else slider.SetValueWithoutNotify(slider._value);
    fields.ReadRef("fillRect", slider.fillRect);
    fields.ReadRef("handleRect", slider.handleRect);
}

void Slider::CopyFields(const Slider& from, Slider& to, const CloneMap& map) {
    Selectable::CopyFields(from, to, map);
    to._minValue = from._minValue;
    to._maxValue = from._maxValue;
    to._wholeNumbers = from._wholeNumbers;
    to._direction = from._direction;
    to._value = from._value;
    to.fillRect = map.Map(from.fillRect);
    to.handleRect = map.Map(from.handleRect);
}

}  // namespace engine
