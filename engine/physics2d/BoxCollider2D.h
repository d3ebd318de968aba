#pragma once
// An axis-aligned box collider: `size` (world units before scaling) around the centre. Scene files name
// it "BoxCollider2D" with the fields size, offset and isTrigger.

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CloneMap;

class BoxCollider2D : public Collider2D {
public:
    ENGINE_TYPE_NAME("BoxCollider2D")

    Vector2 size{1, 1};

    bool OverlapPoint(Vector2 point) const override;
    float IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const override;
    Rect bounds() const override;

    static void ReadFields(BoxCollider2D& collider, FieldReader& fields);
    static void CopyFields(const BoxCollider2D& from, BoxCollider2D& to, const CloneMap& map);
};

}  // namespace engine
