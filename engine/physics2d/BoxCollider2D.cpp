#include "engine/physics2d/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<BoxCollider2D>(&BoxCollider2D::ReadFields, &BoxCollider2D::CopyFields);
}  // namespace

Rect BoxCollider2D::bounds() const {
    const Vector2 centre = WorldCentre();
    const Vector2 scale = WorldScale();
    const float width = std::fabs(size.x) * scale.x, height = std::fabs(size.y) * scale.y;
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    const Rect box = bounds();
    return point.x >= box.xMin() && point.x <= box.xMax() && point.y >= box.yMin() && point.y <= box.yMax();
}

float BoxCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float maxDistance) const {
    const Rect box = bounds();
    // The slab method: the ray is inside the box between the latest entry and the earliest exit.
    float enter = 0, leave = maxDistance;
    const float lows[] = {box.xMin(), box.yMin()}, highs[] = {box.xMax(), box.yMax()};
    const float starts[] = {origin.x, origin.y}, steps[] = {direction.x, direction.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(steps[axis]) < std::numeric_limits<float>::epsilon()) {
            if (starts[axis] < lows[axis] || starts[axis] > highs[axis]) return -1;
            continue;
        }
        float t0 = (lows[axis] - starts[axis]) / steps[axis], t1 = (highs[axis] - starts[axis]) / steps[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1;
    }
    return enter;
}

void BoxCollider2D::ReadFields(BoxCollider2D& collider, FieldReader& fields) {
    Collider2D::ReadFields(collider, fields);
    fields.Read("size", collider.size);
}

void BoxCollider2D::CopyFields(const BoxCollider2D& from, BoxCollider2D& to, const CloneMap& map) {
    Collider2D::CopyFields(from, to, map);
    to.size = from.size;
}

}  // namespace engine
