#pragma once
// A 2D shape on a scene object, for the pointer to hit and for Physics2D's queries. The shape sits at
// the object's world position (Transform::position) plus `offset`, both scaled by the object's scale
// and its ancestors' along x and y; the engine's objects do not rotate. A disabled collider, or one on
// an inactive object, is hit by nothing. Scene files set `offset` and `isTrigger`.

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"

namespace engine {

class CloneMap;
class FieldReader;

class Collider2D : public Behaviour {
public:
    ENGINE_TYPE_NAME("Collider2D")

    Vector2 offset;
    bool isTrigger = false;

    // Whether the world point `point` lies inside the shape (its edge included).
    virtual bool OverlapPoint(Vector2 point) const = 0;
    // Where a ray from `origin` along the unit vector `direction` enters the shape: the distance along
    // the ray, or a negative number when it misses within `maxDistance`. A ray that starts inside hits
    // at distance 0.
    virtual float IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const = 0;
    // The shape's bounding box in the world.
    virtual Rect bounds() const = 0;
    // Whether queries see it: enabled, on an active object.
    bool IsQueryable() const;

    static void ReadFields(Collider2D& collider, FieldReader& fields);
    static void CopyFields(const Collider2D& from, Collider2D& to, const CloneMap& map);

protected:
    // The world centre of the shape and the object's scale along x and y.
    Vector2 WorldCentre() const;
    Vector2 WorldScale() const;
};

}  // namespace engine
