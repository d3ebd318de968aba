#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool scrollbarRegistered = ComponentRegistry::Register<Scrollbar>(&Scrollbar::ReadFields, &Scrollbar::CopyFields);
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

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& eventData) { (void)eventData; }

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !interactable || !isActiveAndEnabled()) return;
    RectTransform* handle = handleRect.TryGet();
    const auto* area = handle ? dynamic_cast<const RectTransform*>(handle->parent()) : nullptr;
    if (!area) return;
    // The pointer's move in the sliding area's own space, along the bar.
    const auto inverse = area->localToWorld().Inverse();
    if (!inverse) return;
    const Affine2D& m = *inverse;
    const Vector2 d{m.a * eventData.delta.x + m.b * eventData.delta.y, m.c * eventData.delta.x + m.d * eventData.delta.y};
    const int a = axis();
    const float length = (a == 0 ? area->rect().width : area->rect().height) * (1 - _size);
    if (!(length > 0)) return;
    float moved = (a == 0 ? d.x : d.y) / length;
    if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) moved = -moved;
    SetValue(_value + moved);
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

void Scrollbar::CopyFields(const Scrollbar& from, Scrollbar& to, const CloneMap& map) {
    to._value = from._value;
    to._size = from._size;
    to._direction = from._direction;
    to.interactable = from.interactable;
    to.handleRect = map.Map(from.handleRect);
}

}  // namespace engine
