#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool scrollbarRegistered = ComponentRegistry::Register<Scrollbar>(&Scrollbar::ReadFields);
}  // namespace

namespace {
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Scrollbar::SetValue(float value) {
    const float clamped = Clamp01(value);
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    // The event is kept alive for the call: a listener may destroy the bar.
    const auto event = onValueChanged;
    event->Invoke(_value);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    _value = Clamp01(value);
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    _size = Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect = Handle<RectTransform>(rect);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.TryGet();
    if (!handle) return;
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const float position = reversed ? 1 - _value : _value;
    const float lo = position * (1 - _size);
    Vector2 min = handle->anchorMin();
    Vector2 max = handle->anchorMax();
    if (axis() == 0) {
        min.x = lo;
        max.x = lo + _size;
    } else {
        min.y = lo;
        max.y = lo + _size;
    }
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
}

void Scrollbar::ReadFields(Scrollbar& bar, FieldReader& fields) {
    float v = bar._value;
    if (fields.Read("value", v)) bar.SetValueWithoutNotify(v);
    float size = bar._size;
    if (fields.Read("size", size)) {
        if (!(size >= 0 && size <= 1)) fields.Fail("size", "must be from 0 to 1");
        bar.SetSize(size);
    }
    fields.Read("direction", bar, &Scrollbar::SetDirection);
    fields.Read("interactable", bar.interactable);
    fields.ReadRef("handleRect", bar.handleRect);
}

}  // namespace engine
