#pragma once
// The transform of a UI object: a rectangle placed by anchors (fractions of the parent's rectangle),
// a pivot, an anchored position and a size delta.

#include "engine/Transform.h"
#include "engine/Vector2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
};

class RectTransform : public Transform {
public:
    std::string TypeName() const override { return "RectTransform"; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The rectangle in the object's own space (pivot at the origin).
    Rect rect() const;
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

private:
    Vector2 ParentSize() const;
};

}  // namespace engine
