#include "engine/CanvasPlacement.h"

namespace engine {

namespace {

Affine2D OwnMap(const Transform& t) {
    const Vector3 s = t.localScale;
    Affine2D m = Affine2D::Scale(s.x, s.y);
    if (t.localEulerAngles.z != 0) m = Affine2D::Rotation(t.localEulerAngles.z) * m;
    return m;
}

}  // namespace

CanvasPlacement PlaceChild(const Transform& child, const CanvasPlacement& parent) {
    const auto* rt = dynamic_cast<const RectTransform*>(&child);
    if (!rt) {
        const Vector2 at{child.localPosition.x, child.localPosition.y};
        return {Rect{}, parent.toCanvas * Affine2D::Translation(at) * OwnMap(child)};
    }
    const Rect& p = parent.rect;
    const float w = (rt->anchorMax().x - rt->anchorMin().x) * p.width + rt->sizeDelta().x;
    const float h = (rt->anchorMax().y - rt->anchorMin().y) * p.height + rt->sizeDelta().y;
    // The pivot in the parent's space: the anchor reference point moved by the anchored position.
    const float ax = rt->anchorMin().x + rt->pivot().x * (rt->anchorMax().x - rt->anchorMin().x);
    const float ay = rt->anchorMin().y + rt->pivot().y * (rt->anchorMax().y - rt->anchorMin().y);
    const Vector2 pivotAt{p.x + ax * p.width + rt->anchoredPosition().x, p.y + ay * p.height + rt->anchoredPosition().y};
    CanvasPlacement placed;
    placed.rect = {-rt->pivot().x * w, -rt->pivot().y * h, w, h};
    placed.toCanvas = parent.toCanvas * Affine2D::Translation(pivotAt) * OwnMap(child);
    return placed;
}

CanvasPlacement PlaceInCanvas(const Transform& object, const Transform& canvasRoot, Vector2 canvasSize) {
    if (&object == &canvasRoot || !object.parent()) {
        const auto* rt = dynamic_cast<const RectTransform*>(&object);
        const Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
        CanvasPlacement root;
        root.rect = {-pivot.x * canvasSize.x, -pivot.y * canvasSize.y, canvasSize.x, canvasSize.y};
        root.toCanvas = Affine2D::Translation({pivot.x * canvasSize.x, pivot.y * canvasSize.y});
        return root;
    }
    return PlaceChild(object, PlaceInCanvas(*object.parent(), canvasRoot, canvasSize));
}

}  // namespace engine
