#pragma once
// A circle collider of `radius` (world units before scaling; the larger of the x and y scales applies)
// around the centre. Scene files name it "CircleCollider2D" with the fields radius, offset and isTrigger.

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CloneMap;

class CircleCollider2D : public Collider2D {
public:
    ENGINE_TYPE_NAME("CircleCollider2D")

    float radius = 0.5f;

    bool OverlapPoint(Vector2 point) const override;
    float IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const override;
    Rect bounds() const override;

    static void ReadFields(CircleCollider2D& collider, FieldReader& fields);
    static void CopyFields(const CircleCollider2D& from, CircleCollider2D& to, const CloneMap& map);
};

}  // namespace engine
