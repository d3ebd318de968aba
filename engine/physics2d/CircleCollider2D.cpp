#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"

namespace engine {

namespace {

const bool registered = ComponentRegistry::Register<CircleCollider2D>(&CircleCollider2D::ReadFields, &CircleCollider2D::CopyFields);

}  // namespace

Rect CircleCollider2D::bounds() const {
    const Vector2 centre = WorldCentre();
    const Vector2 scale = WorldScale();
    const float r = std::fabs(radius) * std::max(scale.x, scale.y);
    return {centre.x - r, centre.y - r, 2 * r, 2 * r};
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    const Vector2 centre = WorldCentre();
    const Vector2 scale = WorldScale();
    const float r = std::fabs(radius) * std::max(scale.x, scale.y);
    const Vector2 d = point - centre;
    return d.x * d.x + d.y * d.y <= r * r;
}

float CircleCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const {
    const Vector2 centre = WorldCentre();
    const Vector2 scale = WorldScale();
    const float r = std::fabs(radius) * std::max(scale.x, scale.y);
    const Vector2 m = origin - centre;
    const float c = m.x * m.x + m.y * m.y - r * r;
    if (c <= 0) return 0;  // the ray starts inside
    const float b = m.x * direction.x + m.y * direction.y;
    if (b > 0) return -1;  // outside and pointing away
    const float discriminant = b * b - c;
    if (discriminant < 0) return -1;
    const float t = -b - std::sqrt(discriminant);
    return t <= maxDistance ? t : -1;
}

void CircleCollider2D::ReadFields(CircleCollider2D& collider, FieldReader& fields) {
    Collider2D::ReadFields(collider, fields);
    fields.Read("radius", collider.radius);
}

void CircleCollider2D::CopyFields(const CircleCollider2D& from, CircleCollider2D& to, const CloneMap& map) {
    Collider2D::CopyFields(from, to, map);
    to.radius = from.radius;
}

}  // namespace engine
