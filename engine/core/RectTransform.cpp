#include "engine/core/RectTransform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/RectChangeListener.h"

namespace engine {

namespace {

std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The smallest upright rectangle holding `r` mapped by `m` (a negative scale mirrors it, a rotation
// turns it).
Rect Bounding(const Affine2D& m, const Rect& r) {
    const Vector2 corners[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
                                m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.yMin()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

const RectTransform::Resolved& RectTransform::Resolve() const {
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    const Resolved* above = parentRect ? &parentRect->Resolve() : nullptr;
    const std::uint64_t parentVersion = above ? above->version : 0;
    Resolved& r = _resolved;
    if (r.version != 0 && r.parent == parent() && r.parentVersion == parentVersion && r.ownVersion == _ownVersion &&
        r.scale == localScale && r.rotation == localEulerAngles && r.z == localPosition.z)
        return r;

    const Rect parentLocal = above ? above->local : Rect{};
    const Vector2 span = _anchorMax - _anchorMin;
    const float w = span.x * parentLocal.width + _sizeDelta.x;
    const float h = span.y * parentLocal.height + _sizeDelta.y;
    r.local = {-_pivot.x * w, -_pivot.y * h, w, h};
    const Vector2 reference{_anchorMin.x + span.x * _pivot.x, _anchorMin.y + span.y * _pivot.y};
    r.pivotInParent = {parentLocal.x + parentLocal.width * reference.x + _anchoredPosition.x,
                       parentLocal.y + parentLocal.height * reference.y + _anchoredPosition.y};
    // Scaled about the pivot first, then turned about it, then moved to the pivot's place.
    if (localEulerAngles.x == 0 && localEulerAngles.y == 0 && localPosition.z == 0 && localScale.z == 1) {
        // In the plane: the 2D maps alone, as exact as they are for an upright rectangle.
        r.toParent = Affine2D::Translation(r.pivotInParent) * Affine2D::Rotation(localEulerAngles.z) *
                     Affine2D::Scale(localScale.x, localScale.y);
        const Affine2D& p = r.toParent;
        r.toParent3D = Affine3D{};
        r.toParent3D.m[0][0] = p.a, r.toParent3D.m[0][1] = p.b, r.toParent3D.m[1][0] = p.c, r.toParent3D.m[1][1] = p.d;
        r.toParent3D.t[0] = p.tx, r.toParent3D.t[1] = p.ty;
    } else {
        r.toParent3D = Affine3D::Translation({r.pivotInParent.x, r.pivotInParent.y, localPosition.z}) *
                       Affine3D::Rotation(localEulerAngles) * Affine3D::Scale(localScale);
        r.toParent = r.toParent3D.xy();
    }
    r.toWorld3D = above ? above->toWorld3D * r.toParent3D : r.toParent3D;
    // A map that keeps the plane in itself needs only the parent's view of the plane.
    r.toWorld = !above ? r.toParent : r.toParent3D.IsPlanar() ? above->toWorld * r.toParent : r.toWorld3D.xy();
    r.parent = parent();
    r.parentVersion = parentVersion;
    r.ownVersion = _ownVersion;
    r.scale = localScale;
    r.rotation = localEulerAngles;
    r.z = localPosition.z;
    r.version = NextVersion();
    // The object is never really const: resolving is where a RectTransform's localPosition is written.
    auto& self = const_cast<RectTransform&>(*this);
    self.localPosition.x = r.pivotInParent.x;
    self.localPosition.y = r.pivotInParent.y;
    return r;
}

void RectTransform::Changed(bool size, RectDriver driver) {
    ++_ownVersion;
    if (RectChangeListener* listener = gameObject().engine().rectChangeListener())
        listener->OnRectChanged(*this, size, driver);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value == _anchorMin) return;
    _anchorMin = value;
    Changed(true);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == _anchorMax) return;
    _anchorMax = value;
    Changed(true);
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == _pivot) return;
    _pivot = value;
    Changed(false);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value == _anchoredPosition) return;
    _anchoredPosition = value;
    Changed(false);
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    localPosition.z = value.z;
    SetAnchoredPosition({value.x, value.y});
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == _sizeDelta) return;
    _sizeDelta = value;
    Changed(true);
}

void RectTransform::Assign(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta,
                           RectDriver driver) {
    const bool size = anchorMin != _anchorMin || anchorMax != _anchorMax || sizeDelta != _sizeDelta;
    if (!size && anchoredPosition == _anchoredPosition) return;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    Changed(size, driver);
}

void RectTransform::SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
    Assign(anchorMin, anchorMax, anchoredPosition, sizeDelta, RectDriver::Parent);
}

void RectTransform::SetDrivenSize(Vector2 sizeDelta) {
    Assign(_anchorMin, _anchorMax, _anchoredPosition, sizeDelta, RectDriver::Self);
}

Rect RectTransform::rect() const { return Resolve().local; }

Vector2 RectTransform::offsetMin() const {
    return {_anchoredPosition.x - _sizeDelta.x * _pivot.x, _anchoredPosition.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {_anchoredPosition.x + _sizeDelta.x * (1 - _pivot.x), _anchoredPosition.y + _sizeDelta.y * (1 - _pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    const Vector2 size = _sizeDelta - offset;
    const Vector2 position = _anchoredPosition + Vector2(offset.x * (1 - _pivot.x), offset.y * (1 - _pivot.y));
    Assign(_anchorMin, _anchorMax, position, size, RectDriver::None);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    const Vector2 size = _sizeDelta + offset;
    const Vector2 position = _anchoredPosition + Vector2(offset.x * _pivot.x, offset.y * _pivot.y);
    Assign(_anchorMin, _anchorMax, position, size, RectDriver::None);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    const Vector2 parentSize = parentRect ? parentRect->rect().size() : Vector2::zero();
    Vector2 delta = _sizeDelta;
    At(delta, a) = size - At(parentSize, a) * (At(_anchorMax, a) - At(_anchorMin, a));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    Vector2 anchorMin = _anchorMin, anchorMax = _anchorMax, position = _anchoredPosition, delta = _sizeDelta;
    At(anchorMin, axis) = At(anchorMax, axis) = end ? 1.0f : 0.0f;
    At(delta, axis) = size;
    At(position, axis) = end ? -inset - size * (1 - At(_pivot, axis)) : inset + size * At(_pivot, axis);
    Assign(anchorMin, anchorMax, position, delta, RectDriver::None);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Resolved& r = Resolve();
    auto at = [&](float x, float y) {
        const Vector2 p = r.toWorld.Apply({x, y});
        return Vector3{p.x, p.y, 0};
    };
    return {at(r.local.xMin(), r.local.yMin()), at(r.local.xMin(), r.local.yMax()), at(r.local.xMax(), r.local.yMax()),
            at(r.local.xMax(), r.local.yMin())};
}

Rect RectTransform::rectInParent() const {
    const Resolved& r = Resolve();
    return Bounding(r.toParent, r.local);
}

Rect RectTransform::PixelRect() const {
    const Resolved& r = Resolve();
    return Bounding(r.toWorld, r.local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Resolved& r = Resolve();
    if (r.toWorld.IsAxisAligned()) return Bounding(r.toWorld, r.local).Contains(screenPoint);
    const auto inverse = r.toWorld.Inverse();
    return inverse && r.local.Contains(inverse->Apply(screenPoint));
}

}  // namespace engine
