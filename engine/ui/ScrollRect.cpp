#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool scrollRectRegistered = ComponentRegistry::Register<ScrollRect>(&ScrollRect::ReadFields, &ScrollRect::CopyFields);
}  // namespace

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float Max(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A critically damped spring from `current` towards `target`, taking about `smoothTime` seconds;
// `speed` carries the spring's speed from one step to the next.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// How far a drag past the edge shows: the content follows less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Pixels a unit of `rect`'s own space, per axis (1 where the rectangle has no size).
Vector2 PixelScale(const RectTransform& rect) {
    const Rect local = rect.rect();
    const Rect pixels = rect.PixelRect();
    return {local.width != 0 ? pixels.width / local.width : 1.0f, local.height != 0 ? pixels.height / local.height : 1.0f};
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.TryGet()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

std::optional<ScrollRect::Bounds> ScrollRect::CurrentBounds() const {
    RectTransform* c = content.TryGet();
    RectTransform* v = viewRect();
    if (!c || !v) return std::nullopt;
    Bounds b;
    b.view = v->PixelRect();
    b.content = c->PixelRect();
    if (auto* parent = dynamic_cast<RectTransform*>(c->parent())) b.scale = PixelScale(*parent);
    // Content smaller than the view counts as view-sized, grown about its pivot.
    const Vector2 pivot = c->pivot();
    const float excessX = b.view.width - b.content.width;
    if (excessX > 0) {
        b.content.x -= excessX * pivot.x;
        b.content.width = b.view.width;
    }
    const float excessY = b.view.height - b.content.height;
    if (excessY > 0) {
        b.content.y -= excessY * pivot.y;
        b.content.height = b.view.height;
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(const Bounds& b, MovementType type, Vector2 delta) {
    Vector2 offset;
    if (type == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        const float scale = Get(b.scale, axis);
        const float move = Get(delta, axis) * scale;
        const float lo = Min(b.content, axis) + move;
        const float hi = Max(b.content, axis) + move;
        float pixels = 0;
        if (lo > Min(b.view, axis))
            pixels = Min(b.view, axis) - lo;
        else if (hi < Max(b.view, axis))
            pixels = Max(b.view, axis) - hi;
        At(offset, axis) = scale != 0 ? pixels / scale : 0;
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const auto b = CurrentBounds();
    if (!b) return 0;
    const float hidden = Size(b->content, axis) - Size(b->view, axis);
    if (hidden <= 0.001f) return 0;
    return (Min(b->view, axis) - Min(b->content, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetAxisNormalizedPosition(value.x, 0);
    SetAxisNormalizedPosition(value.y, 1);
}

void ScrollRect::SetAxisNormalizedPosition(float value, int axis) {
    const auto b = CurrentBounds();
    if (!b || std::isnan(value)) return;
    const float hidden = std::max(0.0f, Size(b->content, axis) - Size(b->view, axis));
    const float wantedMin = Min(b->view, axis) - value * hidden;
    const float scale = Get(b->scale, axis);
    if (scale == 0) return;
    Vector2 position = content->anchoredPosition();
    const float moved = (wantedMin - Min(b->content, axis)) / scale;
    if (std::abs(moved) < 0.0001f) return;
    At(position, axis) += moved;
    content->SetAnchoredPosition(position);
    At(_velocity, axis) = 0;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.TryGet();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position.x != now.x || position.y != now.y) c->SetAnchoredPosition(position);
}

void ScrollRect::SetScrollbar(int axis, Scrollbar* bar) {
    Bar& slot = _bars[axis];
    if (Scrollbar* old = slot.bar.TryGet()) old->onValueChanged->RemoveListener(slot.listener);
    slot = {Handle<Scrollbar>(bar), 0};
    if (!bar) return;
    slot.listener = bar->onValueChanged->AddListener([self = Handle<ScrollRect>(this), axis](float value) {
        if (ScrollRect* scroll = self.TryGet()) scroll->SetAxisNormalizedPosition(value, axis);
    });
    _barsDirty = true;
}

void ScrollRect::UpdateScrollbars(const Bounds& b) {
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = _bars[axis].bar.TryGet();
        if (!bar) continue;
        const float content = Size(b.content, axis);
        bar->SetSize(content > 0 ? std::clamp(Size(b.view, axis) / content, 0.0f, 1.0f) : 1.0f);
        bar->SetValueWithoutNotify(NormalizedPosition(axis));
    }
}

bool ScrollRect::CanDrag(const PointerEventData& eventData) const {
    return eventData.button == PointerEventData::InputButton::Left && isActiveAndEnabled() && content;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!CanDrag(eventData)) return;
    _pointerStart = eventData.position;
    _contentStart = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !CanDrag(eventData)) return;
    const auto b = CurrentBounds();
    if (!b) return;
    const Vector2 pointerDelta = eventData.position - _pointerStart;
    Vector2 position = _contentStart + Vector2{pointerDelta.x / b->scale.x, pointerDelta.y / b->scale.y};
    const Vector2 offset = CalculateOffset(*b, movementType, position - content->anchoredPosition());
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            const float o = Get(offset, axis);
            if (o != 0) At(position, axis) -= RubberDelta(o, Size(b->view, axis) / Get(b->scale, axis));
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    const auto b = CurrentBounds();
    if (!b) return;
    // A step away from the user shows what is above: the content moves down.
    Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (_dragging) return;
    const Vector2 now = content->anchoredPosition();
    Vector2 position = now + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(*b, movementType, position - now);
    SetContentAnchoredPosition(position);
    _scrolling = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.TryGet();
    if (!c) return;
    const auto b = CurrentBounds();
    if (!b) return;
    const float dt = static_cast<float>(engine().time().unscaledDeltaTime);
    const Vector2 offset = CalculateOffset(*b, movementType, {});
    if (!_dragging && dt > 0 && (offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0)) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(_velocity, axis);
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
                const float smoothTime = _scrolling ? _elasticity * 3 : _elasticity;
                At(position, axis) = SmoothDamp(Get(position, axis), Get(position, axis) + Get(offset, axis), speed, smoothTime, dt);
                if (std::abs(speed) < 1) speed = 0;
            } else if (inertia) {
                speed *= std::pow(_decelerationRate, dt);
                if (std::abs(speed) < 1) speed = 0;
                At(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position = position + CalculateOffset(*b, movementType, position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0) {
        const Vector2 newVelocity = (c->anchoredPosition() - _previousPosition) / dt;
        const float t = std::min(1.0f, dt * 10);
        _velocity = _velocity + (newVelocity - _velocity) * t;
    }
    if (!horizontal) _velocity.x = 0;
    if (!vertical) _velocity.y = 0;

    RectTransform* view = viewRect();
    const Vector2 position = c->anchoredPosition();
    const std::uint64_t contentVersion = c->rectVersion();
    const std::uint64_t viewVersion = view->rectVersion();
    const bool moved = contentVersion != _seenContentVersion || viewVersion != _seenViewVersion ||
                       position.x != _seenPosition.x || position.y != _seenPosition.y;
    if (moved || _barsDirty) {
        _barsDirty = false;
        if (const auto now = CurrentBounds()) UpdateScrollbars(*now);
    }
    if (moved) {
        const bool first = _seenContentVersion == 0;
        _seenContentVersion = contentVersion;
        _seenViewVersion = viewVersion;
        _seenPosition = position;
        // The event keeps itself alive for the call: a listener may destroy the scroll view.
        if (!first) {
            const auto event = onValueChanged;
            event->Invoke(normalizedPosition());
        }
    }
    _previousPosition = position;
    _scrolling = false;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _scrolling = false;
    _velocity = {};
}

void ScrollRect::OnDestroy() {
    SetScrollbar(0, nullptr);
    SetScrollbar(1, nullptr);
}

void ScrollRect::SetElasticity(float value) {
    if (!(value >= 0)) throw std::invalid_argument("elasticity must be 0 or more, not " + Number(value));
    _elasticity = value;
}

void ScrollRect::SetDecelerationRate(float value) {
    if (!(value >= 0 && value <= 1)) throw std::invalid_argument("decelerationRate must be from 0 to 1, not " + Number(value));
    _decelerationRate = value;
}

void ScrollRect::ReadFields(ScrollRect& scroll, FieldReader& fields) {
    fields.ReadRef("content", scroll.content);
    fields.ReadRef("viewport", scroll.viewport);
    Scrollbar* bar = nullptr;
    if (fields.ReadRef("horizontalScrollbar", bar)) scroll.SetHorizontalScrollbar(bar);
    if (fields.ReadRef("verticalScrollbar", bar)) scroll.SetVerticalScrollbar(bar);
    fields.Read("horizontal", scroll.horizontal);
    fields.Read("vertical", scroll.vertical);
    fields.ReadEnum("movementType", scroll.movementType);
    fields.Read("elasticity", scroll, &ScrollRect::SetElasticity);
    fields.Read("inertia", scroll.inertia);
    fields.Read("decelerationRate", scroll, &ScrollRect::SetDecelerationRate);
    fields.Read("scrollSensitivity", scroll.scrollSensitivity);
}

// The clone is at rest: velocity and drag state are the original's gesture, not settings.
void ScrollRect::CopyFields(const ScrollRect& from, ScrollRect& to, const CloneMap& map) {
    to.content = map.Map(from.content);
    to.viewport = map.Map(from.viewport);
    to.horizontal = from.horizontal;
    to.vertical = from.vertical;
    to.movementType = from.movementType;
    to.inertia = from.inertia;
    to.scrollSensitivity = from.scrollSensitivity;
    to._elasticity = from._elasticity;
    to._decelerationRate = from._decelerationRate;
    to.SetHorizontalScrollbar(map.Map(from.horizontalScrollbar()));
    to.SetVerticalScrollbar(map.Map(from.verticalScrollbar()));
}

}  // namespace engine
