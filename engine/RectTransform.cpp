#include "engine/RectTransform.h"

namespace engine {

Vector2 RectTransform::ParentSize() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) {
        Rect r = p->rect();
        return {r.width, r.height};
    }
    return {0, 0};
}

Rect RectTransform::rect() const {
    Vector2 ps = ParentSize();
    float w = (anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x;
    float h = (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    sizeDelta = sizeDelta - offset;
    anchoredPosition = anchoredPosition + Vector2(offset.x * (1 - pivot.x), offset.y * (1 - pivot.y));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta = sizeDelta + offset;
    anchoredPosition = anchoredPosition + Vector2(offset.x * pivot.x, offset.y * pivot.y);
}

}  // namespace engine
